# Copies the game's assets (art, text table, fonts) into the build folder beside the program,
# so the built game runs from there; the sounds are rendered there by tools/synth.
set(DOMINOES_FONT_FILES
    "comfortaa/Comfortaa-Regular.ttf"
    "comfortaa/Comfortaa-Bold.ttf"
    "dejavu/DejaVuSans.ttf"
    "dejavu/DejaVuSans-Bold.ttf"
    "noto/NotoColorEmoji.ttf")
set(DOMINOES_FONT_COPIES "")
foreach(font ${DOMINOES_FONT_FILES})
    get_filename_component(name ${font} NAME)
    find_file(DOMINOES_FONT_${name} ${font} PATHS /usr/share/fonts/truetype
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT DOMINOES_FONT_${name})
        message(FATAL_ERROR "Font ${font} not found under /usr/share/fonts/truetype: run ./run test (it installs packages.txt)")
    endif()
    if(EMSCRIPTEN)
        # The browser downloads every font: each is cut to the characters the game draws.
        if(name MATCHES "Emoji")
            set(subset_of --emoji-from ${DOMINOES_EMOJI_SOURCES})
        else()
            set(subset_of --texts ${CMAKE_SOURCE_DIR}/assets/Texts.csv
                          --strings-from ${DOMINOES_STRING_SOURCES})
        endif()
        add_custom_command(OUTPUT ${DOMINOES_ASSETS_DIR}/fonts/${name}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${DOMINOES_ASSETS_DIR}/fonts
            COMMAND ${DOMINOES_FONT_SUBSETTER} ${DOMINOES_FONT_${name}}
                    ${DOMINOES_ASSETS_DIR}/fonts/${name} ${subset_of}
            DEPENDS ${DOMINOES_FONT_${name}} ${CMAKE_SOURCE_DIR}/tools/web/subset_font.py
                    ${CMAKE_SOURCE_DIR}/assets/Texts.csv ${DOMINOES_EMOJI_SOURCES}
                    ${DOMINOES_STRING_SOURCES}
            VERBATIM)
    else()
        add_custom_command(OUTPUT ${DOMINOES_ASSETS_DIR}/fonts/${name}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${DOMINOES_FONT_${name}} ${DOMINOES_ASSETS_DIR}/fonts/${name}
            DEPENDS ${DOMINOES_FONT_${name}})
    endif()
    list(APPEND DOMINOES_FONT_COPIES ${DOMINOES_ASSETS_DIR}/fonts/${name})
endforeach()

file(GLOB DOMINOES_SVG_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/svg/*.svg)
set(DOMINOES_SVG_COPIES "")
foreach(svg ${DOMINOES_SVG_FILES})
    get_filename_component(name ${svg} NAME)
    add_custom_command(OUTPUT ${DOMINOES_ASSETS_DIR}/svg/${name}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${svg} ${DOMINOES_ASSETS_DIR}/svg/${name}
        DEPENDS ${svg})
    list(APPEND DOMINOES_SVG_COPIES ${DOMINOES_ASSETS_DIR}/svg/${name})
endforeach()

add_custom_command(OUTPUT ${DOMINOES_ASSETS_DIR}/Texts.csv
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/assets/Texts.csv ${DOMINOES_ASSETS_DIR}/Texts.csv
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/Texts.csv)

set(DOMINOES_BACKDROP_FILES "")
foreach(name ${DOMINOES_BACKDROPS})
    set(backdrop ${DOMINOES_ASSETS_DIR}/backdrops/${name}.bmp)
    add_custom_command(OUTPUT ${backdrop}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${DOMINOES_ASSETS_DIR}/backdrops
        COMMAND dominoes_svg_render ${CMAKE_SOURCE_DIR}/assets/svg/${name}.svg ${backdrop}
                ${DOMINOES_BACKDROP_SIZE}
        DEPENDS ${CMAKE_SOURCE_DIR}/assets/svg/${name}.svg $<TARGET_FILE:dominoes_svg_render>)
    list(APPEND DOMINOES_BACKDROP_FILES ${backdrop})
endforeach()

add_custom_target(game_assets ALL
    DEPENDS ${DOMINOES_FONT_COPIES} ${DOMINOES_SVG_COPIES} ${DOMINOES_BACKDROP_FILES}
            ${DOMINOES_ASSETS_DIR}/Texts.csv)
if(TARGET game_sounds)
    add_dependencies(game_assets game_sounds)
endif()
