#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
# Usage: fuzz/run-fuzzers.sh [seconds per fuzzer, default 60]
# The seed corpus is copied to a temporary folder, so the repository is never written; a crash
# input is kept under build/fuzz/crashes/<fuzzer>/ and the script exits non-zero.
set -euo pipefail

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "usage: $0 [seconds per fuzzer]" >&2
    exit 2
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"
fuzzers=(texts_fuzz prefs_fuzz match_fuzz)

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DDOMINOES_FUZZ=ON >/dev/null
cmake --build "$build" --target "${fuzzers[@]}"

work="$(mktemp -d "${TMPDIR:-/tmp}/dominoes-fuzz-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# The prefs fuzzer makes its scratch folders under TMPDIR; keep them in the work folder too.
export TMPDIR="$work"
status=0
for fuzzer in "${fuzzers[@]}"; do
    corpus="$work/${fuzzer%_fuzz}"
    crashes="$build/crashes/$fuzzer"
    mkdir -p "$corpus" "$crashes"
    cp -r "$root/fuzz/corpus/${fuzzer%_fuzz}/." "$corpus/"
    echo "== $fuzzer: ${seconds} s"
    if ! "$build/fuzz/$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$crashes/" "$corpus"; then
        echo "== $fuzzer FAILED; the input is in $crashes" >&2
        status=1
    fi
done
exit "$status"
