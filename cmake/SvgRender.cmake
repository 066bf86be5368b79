# The art checker doubles as the build's SVG renderer: the game's own rasteriser, so the
# backdrops look as they would drawn at run time.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SVG_RENDER REQUIRED IMPORTED_TARGET sdl2 SDL2_image)
add_executable(dominoes_svg_render ${CMAKE_SOURCE_DIR}/tools/svgpreview/svgpreview.c)
target_link_libraries(dominoes_svg_render PRIVATE PkgConfig::SVG_RENDER)
