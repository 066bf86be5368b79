# The browser build's folder, build/web/site: the game linked as game.js + game.wasm, the
# assets packed by emscripten's file packager into game.data (its loader reports the
# download's progress to the page), and the page itself from web/. `cmake --install` copies
# the folder to deploy; the build prints what a first visit transfers.
set(DOMINOES_SITE ${CMAKE_BINARY_DIR}/site)
set_target_properties(dominoes PROPERTIES OUTPUT_NAME game SUFFIX .js
                                          RUNTIME_OUTPUT_DIRECTORY ${DOMINOES_SITE})
target_sources(dominoes_platform PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/BrowserLoop.cpp)
set_property(TARGET dominoes APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/library.js)
target_link_options(dominoes PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -lidbfs.js
    # The assets loader (game.data.js) and the page script use these.
    -sEXPORTED_RUNTIME_METHODS=FS,FS_createPath,FS_createDataFile,FS_createPreloadedFile,addRunDependency,removeRunDependency
    --js-library ${CMAKE_SOURCE_DIR}/web/library.js
    # main returning an error (a bad URL option) reaches the page's onExit, which shows it; the
    # running frame loop keeps the runtime alive after a good start.
    -sEXIT_RUNTIME=1)

set(DOMINOES_FILE_PACKAGER /usr/share/emscripten/tools/file_packager.py)
add_custom_command(OUTPUT ${DOMINOES_SITE}/game.data ${DOMINOES_SITE}/game.data.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DOMINOES_SITE}
    COMMAND ${DOMINOES_SYSTEM_PYTHON} ${DOMINOES_FILE_PACKAGER} ${DOMINOES_SITE}/game.data
            --preload ${DOMINOES_ASSETS_DIR}@/assets --js-output=${DOMINOES_SITE}/game.data.js
    DEPENDS game_assets ${DOMINOES_FONT_COPIES} ${DOMINOES_SVG_COPIES} ${DOMINOES_BACKDROP_FILES}
            ${DOMINOES_ASSETS_DIR}/Texts.csv ${DOMINOES_SOUND_OUTPUTS}
    COMMENT "Packing the game's assets for the browser"
    VERBATIM)

set(DOMINOES_PAGE_FILES index.html page.js page.css)
set(DOMINOES_PAGE_COPIES "")
foreach(file ${DOMINOES_PAGE_FILES})
    add_custom_command(OUTPUT ${DOMINOES_SITE}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/${file}
                ${DOMINOES_SITE}/${file}
        DEPENDS ${CMAKE_SOURCE_DIR}/web/${file})
    list(APPEND DOMINOES_PAGE_COPIES ${DOMINOES_SITE}/${file})
endforeach()
add_custom_command(OUTPUT ${DOMINOES_SITE}/icon.svg
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/packaging/dominoes.svg
            ${DOMINOES_SITE}/icon.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/dominoes.svg)

add_custom_target(web_site ALL
    COMMAND ${DOMINOES_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/site_size.py ${DOMINOES_SITE}
    DEPENDS dominoes ${DOMINOES_SITE}/game.data ${DOMINOES_PAGE_COPIES} ${DOMINOES_SITE}/icon.svg
    VERBATIM)

install(DIRECTORY ${DOMINOES_SITE}/ DESTINATION .)
