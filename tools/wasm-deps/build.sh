#!/usr/bin/env bash
# Builds the browser build's C libraries (zlib, libpng, FreeType with PNG for the colour
# emoji, SDL2, SDL2_image, SDL2_ttf) for WebAssembly from Debian's source packages, into a
# cache outside the build folders:
#   $DOMINOES_WASM_CACHE (default ~/.cache/dominoes-wasm)/<key>/   the installed prefix
#   $DOMINOES_WASM_CACHE/current -> <key>                          what the web preset uses
# The key covers this script, the compiler and the source versions, so a change of any of
# them builds a new prefix and a present one is reused as it is.
# One build fills the cache at a time (flock on $DOMINOES_WASM_CACHE/.lock; a second one says it
# waits, then finds the prefix there). A prefix is built in a folder of its own in the cache
# (.building-*, with the sources beside it) and renamed into place when whole, so a build that is
# killed leaves no half-filled prefix; the next build clears what it left.
# Emscripten's own ports would download from outside; nothing here leaves Debian's archive.
# Every library is built for size (-Os, as the game is), and each without what the game never
# calls (see build_all): the WebAssembly is most of a first visit's download.
set -euo pipefail

cache_root=${DOMINOES_WASM_CACHE:-${HOME}/.cache/dominoes-wasm}
jobs=${DOMINOES_WASM_JOBS:-$(nproc)}
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
sources=(zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-ttf)

sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)

# apt-get source needs a deb-src entry for the archive the machine already uses.
ensure_source_entries() {
    if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
        return
    fi
    local list=/etc/apt/sources.list.d/debian.sources
    if [[ -f $list ]]; then
        echo "wasm-deps: adding deb-src entries beside $list"
        sed -e 's/^Types:.*/Types: deb-src/' "$list" |
            "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/dominoes-deb-src.sources >/dev/null
    elif grep -q '^deb ' /etc/apt/sources.list 2>/dev/null; then
        echo "wasm-deps: adding deb-src lines beside /etc/apt/sources.list"
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
            "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/dominoes-deb-src.list >/dev/null
    else
        echo "wasm-deps: no apt source to copy a deb-src entry from; add one for Debian's archive" >&2
        exit 1
    fi
    "${sudo_cmd[@]}" apt-get update -qq
}

# Every version the archive offers, newest first: a mirror may list a version it cannot serve.
versions_of() {
    apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -u -r -V
}

cache_key() {
    {
        sha256sum "$script_dir/build.sh" | cut -d' ' -f1
        emcc --version | head -1
        for s in "${sources[@]}"; do
            printf '%s %s\n' "$s" "$(versions_of "$s" | tr '\n' ' ')"
        done
    } | sha256sum | cut -c1-16
}

fetch_source() {
    local pkg=$1 dir=$2 v
    mkdir -p "$dir"
    for v in $(versions_of "$pkg"); do
        rm -rf "${dir:?}"/*
        if (cd "$dir" && apt-get source -qq "$pkg=$v" >/dev/null 2>&1); then
            echo "wasm-deps: $pkg $v" >&2
            find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
            return
        fi
    done
    echo "wasm-deps: no version of the source package $pkg could be fetched" >&2
    exit 1
}

# One CMake library build into the prefix; the remaining arguments are its options.
cmake_build() {
    local src=$1
    shift
    emcmake cmake -S "$src" -B "$src/build-wasm" -G Ninja -Wno-dev \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >"$src/configure.log" 2>&1 ||
        { tail -40 "$src/configure.log" >&2; exit 1; }
    cmake --build "$src/build-wasm" -j "$jobs" >"$src/build.log" 2>&1 ||
        { tail -40 "$src/build.log" >&2; exit 1; }
    cmake --install "$src/build-wasm" >/dev/null
}

# FreeType registers every driver it has, so each is linked whether used or not. The game's fonts
# are TrueType outlines hinted by their own instructions and one colour-bitmap font (PNG in the
# sfnt tables), all drawn antialiased: the TrueType driver, the sfnt tables and the smooth
# rasteriser are all it calls. Type 1, CFF, CID, PFR, Type 42, Windows FNT, PCF and BDF, the
# PostScript helpers, the autohinter (unhinted fonts only), the monochrome, SDF and SVG renderers
# go.
trim_freetype_modules() {
    local list=$1/include/freetype/config/ftmodule.h
    mv "$list" "$list.all"
    grep -E '^FT_USE_MODULE\( *[A-Za-z_]+, *(tt_driver_class|sfnt_module_class|ft_smooth_renderer_class) *\)' \
        "$list.all" >"$list" || true
    if [[ $(grep -c '^FT_USE_MODULE' "$list") -ne 3 ]]; then
        echo "wasm-deps: FreeType's module list ($list.all) is not the one this script trims" >&2
        exit 1
    fi
}

build_all() {
    local work=$1
    local zlib png ft sdl img ttf
    zlib=$(fetch_source zlib "$work/zlib")
    png=$(fetch_source libpng1.6 "$work/png")
    ft=$(fetch_source freetype "$work/freetype")
    sdl=$(fetch_source libsdl2 "$work/sdl")
    img=$(fetch_source libsdl2-image "$work/image")
    ttf=$(fetch_source libsdl2-ttf "$work/ttf")
    local lib=$prefix/lib inc=$prefix/include

    # Debian's zlib source lacks files its CMake script lists; its own configure builds it.
    (cd "$zlib" && emconfigure ./configure --static --prefix="$prefix" >configure.log 2>&1 &&
        emmake make -j "$jobs" install >build.log 2>&1) ||
        { tail -40 "$zlib/configure.log" "$zlib/build.log" >&2; exit 1; }
    local zlib_args=(-DZLIB_INCLUDE_DIR="$inc" -DZLIB_LIBRARY="$lib/libz.a")
    cmake_build "$png" "${zlib_args[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
    local png_args=(-DPNG_PNG_INCLUDE_DIR="$inc" -DPNG_LIBRARY="$lib/libpng16.a")
    trim_freetype_modules "$ft"
    cmake_build "$ft" "${zlib_args[@]}" "${png_args[@]}" -DFT_REQUIRE_ZLIB=ON \
        -DFT_REQUIRE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    # SDL without the drivers and subsystems a page never uses: the dummy, disk and offscreen
    # drivers, haptics, sensors, power, the file system's paths (the page names the data
    # folder), YUV textures and run-length-encoded surfaces.
    cmake_build "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_DUMMYAUDIO=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF \
        -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_FILESYSTEM=OFF \
        -DCMAKE_C_FLAGS="-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0"
    cmake_build "$img" "${zlib_args[@]}" "${png_args[@]}" -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
        -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_JPG=OFF \
        -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
        -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
        -DSDL2IMAGE_XV=OFF
    cmake_build "$ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
        -DFREETYPE_INCLUDE_DIRS="$inc/freetype2" -DFREETYPE_LIBRARY="$lib/libfreetype.a"
}

# Held until this script exits, however it exits: the system drops the lock with the process.
take_cache_lock() {
    mkdir -p "$cache_root"
    exec {lock_fd}>"$cache_root/.lock"
    if ! flock -n "$lock_fd"; then
        echo "wasm-deps: another build is filling $cache_root; waiting for it to finish"
        flock "$lock_fd"
    fi
}

# Points `current` at the prefix in one rename, so a reader never finds it missing.
point_current_at() {
    ln -sfn "$1" "$cache_root/.current.new"
    mv -Tf "$cache_root/.current.new" "$cache_root/current"
}

main() {
    command -v emcc >/dev/null || { echo "wasm-deps: emcc not found (apt-get install emscripten)" >&2; exit 1; }
    take_cache_lock
    ensure_source_entries
    local key
    key=$(cache_key)
    prefix=$cache_root/$key
    if [[ -f $prefix/.complete ]]; then
        point_current_at "$key"
        echo "wasm-deps: reusing $prefix"
        return
    fi
    # What a killed build left; nobody else builds while the lock is ours.
    rm -rf "$prefix" "$cache_root"/.building-*
    local final=$prefix
    staging=$(mktemp -d "$cache_root/.building-$key.XXXXXX")
    chmod 755 "$staging"
    # The sources too, so that the next build clears what a killed one left of them.
    work_dir=$(mktemp -d "$cache_root/.building-sources.XXXXXX")
    trap 'rm -rf "$work_dir" "$staging"' EXIT
    echo "wasm-deps: building into $final ($jobs jobs)"
    prefix=$staging
    build_all "$work_dir"
    # The libraries' own pkg-config and CMake files name the folder they were installed into.
    local pattern
    pattern=$(printf '%s' "$staging" | sed 's/[][\.*^$|/]/\\&/g')
    grep -rlIF --null "$staging" "$staging" | xargs -0 -r sed -i "s|$pattern|$final|g"
    cp "$script_dir/build.sh" "$staging/.built-by"
    touch "$staging/.complete"
    mv -T "$staging" "$final"
    prefix=$final
    point_current_at "$key"
    # Builds for an older script or older sources are of no further use.
    find "$cache_root" -mindepth 1 -maxdepth 1 -type d -regextype posix-extended \
        -regex '.*/[0-9a-f]{16}' ! -name "$key" -exec rm -rf {} +
    echo "wasm-deps: done"
}

# Sourced (by the cache's test), it only defines the steps.
if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    main "$@"
fi
