#!/usr/bin/env bash
# The browser build's library cache, filled by tools/wasm-deps/build.sh with its library builds
# replaced by a stub that holds still until told: a second fill started while the first builds
# waits, says so, and then reuses the first one's prefix; a fill killed half-way leaves no prefix
# and `current` where it was, and the next fill builds it whole. Steps are handed over through
# FIFOs, so nothing waits on the clock.
set -euo pipefail
script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
root=$(mktemp -d "${TMPDIR:-/tmp}/dominoes-wasm-cache-test.XXXXXX")
children=()
cleanup() {
    for pid in "${children[@]}"; do
        { kill -9 "$pid" && wait "$pid"; } 2>/dev/null || true
    done
    rm -rf "$root"
}
trap cleanup EXIT
export DOMINOES_WASM_CACHE=$root/cache
cache=$DOMINOES_WASM_CACHE
mkfifo "$root/started" "$root/go" "$root/second"
exec {started}<>"$root/started" # open both ways: opening never waits for a writer

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# A fill that died before its build would leave the reader waiting for good.
await_start() {
    read -r -t 60 -u "$started" _ || fail "a fill ended before its build started"
}

# One fill of the cache under a key; with `hold`, its build says it started and then waits
# for a line on the go FIFO. Run it in a subshell (`&` or `( )`): it sources the script there,
# and a kill of that one process ends the fill.
fill() {
    stub_key=$1 stub_hold=$2 # main's own locals would hide names like `key`
    # shellcheck source=/dev/null
    source "$script"
    emcc() { :; }
    ensure_source_entries() { :; }
    cache_key() { echo "$stub_key"; }
    build_all() {
        echo "$stub_key" >>"$root/builds"
        mkdir -p "$prefix/lib/pkgconfig"
        touch "$prefix/lib/libSDL2.a"
        echo "prefix=$prefix" >"$prefix/lib/pkgconfig/sdl2.pc"
        if [[ $stub_hold == hold ]]; then
            echo started >"$root/started"
            read -r _ <"$root/go"
        fi
    }
    main
}

key1=0123456789abcdef
key2=fedcba9876543210

# Two at once.
fill $key1 hold >"$root/first.log" 2>&1 &
children+=($!)
first=$!
await_start # the first holds the lock, mid-build
[[ ! -e $cache/$key1 && ! -e $cache/current ]] || fail "a half-built prefix is in the cache"
ls -d "$cache"/.building-$key1.* >/dev/null || fail "the first fill builds beside the cache"
fill $key1 hold >"$root/second" 2>&1 &
children+=($!)
second=$!
exec {second_out}<"$root/second"
read -r -t 60 line <&$second_out || fail "the second fill said nothing"
[[ $line == *"another build is filling"*"waiting"* ]] || fail "the second fill did not wait: $line"
kill -0 "$second" || fail "the second fill ended while the first still built"
echo go >"$root/go"
wait "$first" || fail "the first fill failed: $(cat "$root/first.log")"
rest=$(cat <&$second_out)
wait "$second" || fail "the second fill failed: $rest"
[[ $rest == *"reusing $cache/$key1"* ]] || fail "the second fill did not reuse the prefix: $rest"
[[ $(wc -l <"$root/builds") -eq 1 ]] || fail "the libraries were built $(wc -l <"$root/builds") times"
[[ $(readlink "$cache/current") == "$key1" && -f $cache/current/.complete ]] ||
    fail "current does not lead to the whole prefix"
grep -qx "prefix=$cache/$key1" "$cache/$key1/lib/pkgconfig/sdl2.pc" ||
    fail "the installed files name the folder they were built in: $(cat "$cache/$key1/lib/pkgconfig/sdl2.pc")"
! ls -d "$cache"/.building-* >/dev/null 2>&1 || fail "a build folder was left behind"

# One killed half-way.
fill $key2 hold >"$root/killed.log" 2>&1 &
killed=$!
children+=($killed)
await_start
{ kill -9 "$killed" && wait "$killed"; } 2>/dev/null || true
[[ ! -e $cache/$key2 ]] || fail "the killed fill left a prefix"
[[ $(readlink "$cache/current") == "$key1" ]] || fail "the killed fill moved current"
(fill $key2 free) >"$root/after.log" 2>&1 || fail "the fill after a killed one failed: $(cat "$root/after.log")"
[[ -f $cache/$key2/.complete && $(readlink "$cache/current") == "$key2" ]] ||
    fail "the fill after a killed one did not build the prefix whole"
! ls -d "$cache"/.building-* >/dev/null 2>&1 || fail "the killed fill's build folder was left behind"
[[ ! -e $cache/$key1 ]] || fail "the older prefix was kept"
echo "wasm cache: two fills at once and a killed one behave"
