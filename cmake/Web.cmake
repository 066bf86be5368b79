# The browser build's libraries, set up in place of the desktop's Debian packages:
# SDL2, SDL2_image, SDL2_ttf and their libraries from the prefix tools/wasm-deps/build.sh makes,
# the JSON headers copied out of /usr/include (the host's include folder must not shadow
# emscripten's own C library), and GoogleTest built from the sources Debian ships.
# Where tools/wasm-deps/build.sh puts them (it reads the same variable).
if(DEFINED ENV{DOMINOES_WASM_CACHE})
    set(wasm_cache "$ENV{DOMINOES_WASM_CACHE}")
else()
    set(wasm_cache "$ENV{HOME}/.cache/dominoes-wasm")
endif()
set(DOMINOES_WASM_DEPS "${wasm_cache}/current" CACHE PATH
    "Prefix holding the WebAssembly builds of SDL2 and its libraries")
if(NOT EXISTS ${DOMINOES_WASM_DEPS}/lib/libSDL2.a)
    message(FATAL_ERROR "No WebAssembly SDL2 in ${DOMINOES_WASM_DEPS}: run tools/wasm-deps/build.sh (./run web does)")
endif()

# Clang 14 crashes splitting one of the routines at -O2 and -O3; -Os builds them all, and the
# download is smaller for it.
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
# Warnings stay errors; this libc++ offers coroutines only under their experimental names.
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(dominoes_sdl INTERFACE)
target_include_directories(dominoes_sdl SYSTEM INTERFACE
    ${DOMINOES_WASM_DEPS}/include/SDL2 ${DOMINOES_WASM_DEPS}/include)
foreach(lib SDL2_ttf SDL2_image SDL2 freetype png16 z)
    target_link_libraries(dominoes_sdl INTERFACE ${DOMINOES_WASM_DEPS}/lib/lib${lib}.a)
endforeach()
target_link_options(dominoes_sdl INTERFACE -sMAX_WEBGL_VERSION=2)

file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/host-headers)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE
    ${CMAKE_BINARY_DIR}/host-headers)

set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# The download: music and the splash's sound (the one sound in the first download that is not a
# click) as IMA ADPCM, fonts cut down by Debian's fontTools (for Debian's Python, whatever
# python3 comes first on PATH).
set(DOMINOES_SYNTH_OPTIONS --compress-music --compress=splash.wav)
find_program(DOMINOES_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
execute_process(COMMAND ${DOMINOES_SYSTEM_PYTHON} -c "import fontTools.subset"
    RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
if(no_fonttools)
    message(FATAL_ERROR "The browser build needs python3-fonttools (./run web installs packages.txt)")
endif()
set(DOMINOES_FONT_SUBSETTER ${DOMINOES_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/subset_font.py)
file(GLOB DOMINOES_EMOJI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/scenes/*.cpp)
# The code's own strings may hold characters no text has (the replacement for bad bytes).
file(GLOB_RECURSE DOMINOES_STRING_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp
     ${CMAKE_SOURCE_DIR}/src/*.h)

# The build-time helpers (sound synthesiser, SVG renderer) must run on this machine: a native
# build of just those, made with the host's compiler inside this build.
include(ExternalProject)
set(DOMINOES_HOST_TOOLS ${CMAKE_BINARY_DIR}/host-tools)
ExternalProject_Add(host_tools
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${DOMINOES_HOST_TOOLS}
    CMAKE_ARGS -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOMINOES_HOST_TOOLS_ONLY=ON
               -DCMAKE_C_COMPILER=cc -DCMAKE_CXX_COMPILER=c++
    CMAKE_CACHE_ARGS -DCMAKE_TOOLCHAIN_FILE:FILEPATH=
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${DOMINOES_HOST_TOOLS}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${DOMINOES_HOST_TOOLS}/tools/synth/dominoes_synth
                     ${DOMINOES_HOST_TOOLS}/dominoes_svg_render)
add_executable(dominoes_synth IMPORTED)
set_target_properties(dominoes_synth PROPERTIES
    IMPORTED_LOCATION ${DOMINOES_HOST_TOOLS}/tools/synth/dominoes_synth)
add_executable(dominoes_svg_render IMPORTED)
set_target_properties(dominoes_svg_render PROPERTIES
    IMPORTED_LOCATION ${DOMINOES_HOST_TOOLS}/dominoes_svg_render)
