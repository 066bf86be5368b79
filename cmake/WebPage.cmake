# The browser build's folder, build/web/site. The game is linked as game.js + game.wasm and the
# assets packed by emscripten's file packager into game.data (+ its loader, game.data.js), all
# into build/web/stage with the icons drawn from the game's own art; tools/web/make_site.py then
# writes the site from there and web/: the game's files under names carrying a hash of their
# bytes, the page, the web app manifest and the service worker that keeps every file of the
# site for offline visits. `cmake --install` copies the site to deploy; the build prints what a
# first visit transfers.
set(DOMINOES_STAGE ${CMAKE_BINARY_DIR}/stage)
set(DOMINOES_SITE ${CMAKE_BINARY_DIR}/site)
set_target_properties(dominoes PROPERTIES OUTPUT_NAME game SUFFIX .js
                                          RUNTIME_OUTPUT_DIRECTORY ${DOMINOES_STAGE})
target_sources(dominoes_platform PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/BrowserLoop.cpp
                                         ${CMAKE_SOURCE_DIR}/src/platform/BrowserPage.cpp
                                         ${CMAKE_SOURCE_DIR}/src/platform/BrowserCanvas.cpp)
# The page's side of those (and of SdlAudio's and SdlPlatform's browser parts): every program
# linking the platform, its tests under Node too, gets it; without a page it answers "none".
target_link_options(dominoes_platform INTERFACE --js-library ${CMAKE_SOURCE_DIR}/web/library.js)
set_property(TARGET dominoes APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/library.js)
target_link_options(dominoes PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    # The assets loader (game.data.js) and the page script use these.
    -sEXPORTED_RUNTIME_METHODS=FS,FS_createPath,FS_createDataFile,FS_createPreloadedFile,addRunDependency,removeRunDependency
    # main returning an error (a bad URL option) reaches the page's onExit, which shows it; the
    # running frame loop keeps the runtime alive after a good start.
    -sEXIT_RUNTIME=1)

# What the splash does not need comes after its first frame, in this order: the menu's backdrop
# and sounds (they arrive in the splash's two seconds; the splash waits for them if they have
# not), then the game's sounds, the music (the menu's first, so it starts soon after the menu)
# and the game scene's own backdrop (the game scene waits for those). game.data keeps each of
# these files' first bytes (a sound's length, a picture's size, read at start); game.later.data
# brings the whole files, which the page puts in place as they arrive. Each is named with the
# scene that waits for it.
set(DOMINOES_LATER_ASSETS MainMenu:backdrops/menu_bg.bmp MainMenu:sounds/transition.wav
    MainMenu:sounds/theme_select.wav MainMenu:sounds/theme_cannot.wav Game:sounds/place.wav
    Game:sounds/score.wav Game:sounds/menu_music.wav Game:sounds/game_music_1.wav
    Game:sounds/game_music_2.wav Game:sounds/game_music_3.wav Game:sounds/win.wav Game:sounds/lose.wav
    Game:backdrops/table_felt.bmp)
set(DOMINOES_FIRST_ASSETS ${DOMINOES_STAGE}/first-assets)
add_custom_command(OUTPUT ${DOMINOES_STAGE}/game.later.data ${DOMINOES_STAGE}/game.later.json
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DOMINOES_STAGE}
    COMMAND ${DOMINOES_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/split_assets.py
            ${DOMINOES_ASSETS_DIR} ${DOMINOES_FIRST_ASSETS} ${DOMINOES_STAGE}/game.later.data
            ${DOMINOES_STAGE}/game.later.json ${DOMINOES_LATER_ASSETS}
    DEPENDS game_assets ${DOMINOES_FONT_COPIES} ${DOMINOES_SVG_COPIES} ${DOMINOES_BACKDROP_FILES}
            ${DOMINOES_ASSETS_DIR}/Texts.csv ${DOMINOES_SOUND_OUTPUTS}
            ${CMAKE_SOURCE_DIR}/tools/web/split_assets.py
    COMMENT "Splitting the game's assets into the first download and the later one"
    VERBATIM)
set(DOMINOES_FILE_PACKAGER /usr/share/emscripten/tools/file_packager.py)
add_custom_command(OUTPUT ${DOMINOES_STAGE}/game.data ${DOMINOES_STAGE}/game.data.js
    COMMAND ${DOMINOES_SYSTEM_PYTHON} ${DOMINOES_FILE_PACKAGER} ${DOMINOES_STAGE}/game.data
            --preload ${DOMINOES_FIRST_ASSETS}@/assets --js-output=${DOMINOES_STAGE}/game.data.js
    DEPENDS ${DOMINOES_STAGE}/game.later.data
    COMMENT "Packing the game's assets for the browser"
    VERBATIM)

# The icons: the game's own, at the sizes launchers and the manifest ask for; the maskable one
# (and Apple's, which has its corners rounded for it) full-bleed.
set(icon ${CMAKE_SOURCE_DIR}/packaging/dominoes.svg)
set(maskable ${DOMINOES_STAGE}/icon-maskable.svg)
add_custom_command(OUTPUT ${maskable}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DOMINOES_STAGE}
    COMMAND ${DOMINOES_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/maskable_svg.py ${icon} ${maskable}
    DEPENDS ${icon} ${CMAKE_SOURCE_DIR}/tools/web/maskable_svg.py
    VERBATIM)
set(DOMINOES_STAGED_ICONS ${DOMINOES_STAGE}/icon.svg)
add_custom_command(OUTPUT ${DOMINOES_STAGE}/icon.svg
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icon} ${DOMINOES_STAGE}/icon.svg
    DEPENDS ${icon})
foreach(icon_entry "icon-192.png;${icon};192x192" "icon-512.png;${icon};512x512"
               "icon-maskable-512.png;${maskable};512x512" "apple-touch-icon.png;${maskable};180x180")
    list(GET icon_entry 0 name)
    list(GET icon_entry 1 source)
    list(GET icon_entry 2 size)
    add_custom_command(OUTPUT ${DOMINOES_STAGE}/${name}
        COMMAND dominoes_svg_render ${source} ${DOMINOES_STAGE}/${name} ${size}
        DEPENDS ${source} $<TARGET_FILE:dominoes_svg_render>)
    list(APPEND DOMINOES_STAGED_ICONS ${DOMINOES_STAGE}/${name})
endforeach()
# The manifest's screenshots: the README's pictures of the game in Chromium.
foreach(shot menu game)
    add_custom_command(OUTPUT ${DOMINOES_STAGE}/screenshot-${shot}.png
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/docs/browser-${shot}.png
                ${DOMINOES_STAGE}/screenshot-${shot}.png
        DEPENDS ${CMAKE_SOURCE_DIR}/docs/browser-${shot}.png)
    list(APPEND DOMINOES_STAGED_ICONS ${DOMINOES_STAGE}/screenshot-${shot}.png)
endforeach()

set(DOMINOES_PAGE_SOURCES index.html page.js page.css storage.js worker.js)
list(TRANSFORM DOMINOES_PAGE_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/web/)
add_custom_target(web_site ALL
    COMMAND ${DOMINOES_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/make_site.py ${DOMINOES_STAGE}
            ${CMAKE_SOURCE_DIR}/web ${CMAKE_SOURCE_DIR}/assets/Texts.csv ${DOMINOES_SITE}
    COMMAND ${DOMINOES_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/site_size.py ${DOMINOES_SITE}
    DEPENDS dominoes ${DOMINOES_STAGE}/game.data ${DOMINOES_STAGE}/game.later.data ${DOMINOES_STAGED_ICONS} ${DOMINOES_PAGE_SOURCES}
            ${CMAKE_SOURCE_DIR}/tools/web/make_site.py ${CMAKE_SOURCE_DIR}/assets/Texts.csv
    VERBATIM)

install(DIRECTORY ${DOMINOES_SITE}/ DESTINATION .)
