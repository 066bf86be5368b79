#!/usr/bin/env bash
# Builds the release game and measures it against the bare SDL2 programs, every drawing figure
# as a ratio to bare_sdl in the same run and under the same video driver. Prints a table of
# medians and ratios, then the commands it ran.
#   bench/run-perf.sh                 build with the release preset into build/release
#   BUILD=build-x bench/run-perf.sh   use (and configure as Release) another build folder
#   RUNS=5 bench/run-perf.sh          repetitions per process measurement (default 5)
#   MATCH_RUNS=1                      windowed whole matches (minutes each; default 1)
#   QUICK=1                           windowed memory over a match's first 3000 frames only
# Needs /usr/bin/time (GNU time). SDL_VIDEODRIVER defaults to offscreen (Mesa OpenGL via EGL).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${BUILD:-build/release}
RUNS=${RUNS:-5}
MATCH_RUNS=${MATCH_RUNS:-1}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
if [[ $BUILD == build/release ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target dominoes bare_sdl first_frame game_bench game_draw_bench >/dev/null
else
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$BUILD" --target dominoes bare_sdl first_frame game_bench game_draw_bench >/dev/null
fi
GAME=$BUILD/dominoes
BARE=$BUILD/bench/bare_sdl
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
DATA=$WORK/data
TILE=$BUILD/assets/svg/tile_face.svg
COMMANDS=()
ROWS=()

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
within() { awk -v v="$1" -v limit="$2" 'BEGIN {print (v <= limit) ? "ok" : "OVER"}'; }
note() { COMMANDS+=("$*"); }
row() { ROWS+=("$(printf '%-34s %12s %12s %8s %-12s %s' "$@")"); }
# Wall seconds of a command (output dropped).
wall() {
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.4f\n", (b - a) / 1e9}'
}
# "user+sys seconds" and "max RSS in kB" of a command, from GNU time.
cpu() { /usr/bin/time -f '%U %S' -o "$WORK/t" "$@" >/dev/null 2>&1; awk '{printf "%.3f\n", $1 + $2}' "$WORK/t"; }
rss() { /usr/bin/time -f '%M' -o "$WORK/t" "$@" >/dev/null 2>&1; cat "$WORK/t"; }

"$GAME" --headless --fast --frames 1 --data-dir "$DATA" >/dev/null 2>&1 # first-launch files

# 1. Logic of the full-board drag frame (Google Benchmark, headless).
LOGIC_CMD=("$BUILD/bench/game_bench" --benchmark_filter='BM_GameFrameFullBoardDrag$'
    --benchmark_repetitions="$RUNS" --benchmark_report_aggregates_only=true --benchmark_min_time=1)
note "${LOGIC_CMD[*]}"
logic_us=$("${LOGIC_CMD[@]}" 2>/dev/null | awk '/_median/ {print $3 == "us" ? $2 : ($3 == "ns" ? $2 / 1000 : $2 * 1000)}')
row "logic: full board + drag" "${logic_us} us" "-" "-" "< 100 us" \
    "$(awk -v v="$logic_us" 'BEGIN {print (v < 100) ? "ok" : "OVER"}')"

# 2. Drawing that frame at 1080x1920 against bare_sdl drawing the same quads (the sizes, places
# and turns the game drew, from the file game_draw_bench writes) with one texture; plain 50x100
# quads and as many texture changes as the game made are shown for reference.
QUADS=$WORK/quads.txt
note "$BUILD/bench/game_draw_bench 300 1080x1920 QUADS   # item count N, quads, ms/frame; writes QUADS"
read -r items switches quads < <("$BUILD/bench/game_draw_bench" 10 1080x1920 "$QUADS" 2>/dev/null |
    awk '/^items/ {print $2, $10, $12}')
note "$BARE frame QUADS 300 $TILE"
note "$BARE quads $items 300 $TILE"
note "$BARE quads $items 300 $TILE $switches   # as many texture changes as the game's frame"
game_draw=() bare_frame=() bare_draw=() bare_switch=()
for _ in $(seq "$RUNS"); do
    game_draw+=("$("$BUILD/bench/game_draw_bench" 300 1080x1920 2>/dev/null | awk '$1 == "draw" {print $2}')")
    bare_frame+=("$("$BARE" frame "$QUADS" 300 "$TILE" 2>/dev/null | awk '{print $1}')")
    bare_draw+=("$("$BARE" quads "$items" 300 "$TILE" 2>/dev/null | awk '{print $1}')")
    bare_switch+=("$("$BARE" quads "$items" 300 "$TILE" "$switches" 2>/dev/null | awk '{print $1}')")
done
gd=$(printf '%s\n' "${game_draw[@]}" | median)
bf=$(printf '%s\n' "${bare_frame[@]}" | median)
bd=$(printf '%s\n' "${bare_draw[@]}" | median)
bw=$(printf '%s\n' "${bare_switch[@]}" | median)
r=$(ratio "$gd" "$bf")
row "draw: $items items ($quads quads) (ms)" "$gd" "$bf" "$r" "<= 1.5x" "$(within "$r" 1.5)"
row "  bare: $items 50x100 quads" "$gd" "$bd" "$(ratio "$gd" "$bd")" "(reference)" ""
row "  bare: same, $switches tex changes" "$gd" "$bw" "$(ratio "$gd" "$bw")" "(reference)" ""

# The renderer: accelerated where there is one, software (without failing) where not.
accel=$("$GAME" --frames 1 --data-dir "$DATA" 2>&1 | grep -o 'renderer: [a-z0-9]*' | head -n 1 || true)
set +e
soft=$(__EGL_VENDOR_LIBRARY_FILENAMES=/dev/null LIBGL_DRIVERS_PATH=/nonexistent \
    "$GAME" --frames 30 --data-dir "$DATA" 2>&1 | grep -o 'renderer: [a-z0-9]*' | head -n 1)
soft_rc=$?
set -e
note "$GAME --frames 1 --data-dir D   # logs the renderer"
note "__EGL_VENDOR_LIBRARY_FILENAMES=/dev/null LIBGL_DRIVERS_PATH=/nonexistent $GAME --frames 30 --data-dir D"
row "renderer (GL / no GL)" "${accel#renderer: }" "${soft#renderer: }" "-" "gl / software" \
    "$([[ ${accel#renderer: } == opengl* && -n $soft && $soft_rc == 0 ]] && echo ok || echo CHECK)"

# 3. Start-up to the first drawn splash frame (whole processes, same 540x960 window): from
# just before the start to the line each program logs at its first drawn frame; exit (the
# sound system's shutdown among it) is not start-up.
FIRST=$BUILD/bench/first_frame
note "$FIRST $GAME --frames 1 --data-dir D"
note "$FIRST $BARE start"
game_start=() bare_start=()
for _ in $(seq "$RUNS"); do
    game_start+=("$("$FIRST" "$GAME" --frames 1 --data-dir "$DATA" 2>/dev/null | awk '{print $1 / 1000}')")
    bare_start+=("$("$FIRST" "$BARE" start 2>/dev/null | awk '{print $1 / 1000}')")
done
gs=$(printf '%s\n' "${game_start[@]}" | median)
bs=$(printf '%s\n' "${bare_start[@]}" | median)
r=$(ratio "$gs" "$bs")
row "start-up to first frame (s)" "$gs" "$bs" "$r" "<= 1.5x" "$(within "$r" 1.5)"

# 4. The idle main menu, 600 paced frames, CPU (user+sys).
note "/usr/bin/time -f '%U %S' $GAME --scene MainMenu --frames 600 --data-dir D"
note "/usr/bin/time -f '%U %S' $BARE idle 600"
game_idle=() bare_idle=()
for _ in $(seq "$RUNS"); do
    game_idle+=("$(cpu "$GAME" --scene MainMenu --frames 600 --data-dir "$DATA")")
    bare_idle+=("$(cpu "$BARE" idle 600)")
done
gi=$(printf '%s\n' "${game_idle[@]}" | median)
bi=$(printf '%s\n' "${bare_idle[@]}" | median)
r=$(ratio "$gi" "$bi")
row "idle menu, 600 frames (CPU s)" "$gi" "$bi" "$r" "<= 2x" "$(within "$r" 2)"
idle_wall=$(wall "$GAME" --scene MainMenu --frames 600 --data-dir "$DATA")
row "idle menu wall time (s, paced)" "$idle_wall" "-" "-" "~10 s" \
    "$(awk -v v="$idle_wall" 'BEGIN {print (v > 9) ? "ok" : "BUSY?"}')"

# 5 and 6. A whole match (autoplay when the game has it), memory and speed.
MATCH=(--scene Game --frames 3000)
if "$GAME" --help | grep -q -- '--autoplay'; then
    out=$("$GAME" --headless --fast --autoplay --matches 1 --frames 216000 --data-dir "$DATA" 2>/dev/null || true)
    if grep -Eq '[0-9]+ match(es)?:' <<<"$out"; then
        MATCH=(--autoplay --matches 1 --frames 216000)
    fi
fi
[[ ${MATCH[0]} == --autoplay ]] || row "(no working --autoplay: a match is" "--scene Game --frames 3000)" "" "" "" ""
WINDOWED=("${MATCH[@]}")
[[ ${QUICK:-0} == 1 && ${MATCH[0]} == --autoplay ]] && WINDOWED=(--autoplay --frames 3000)
note "/usr/bin/time -f %M $GAME --fast --window 1080x1920 ${WINDOWED[*]} --data-dir D"
note "/usr/bin/time -f %M $BARE quads $items 300 $TILE"
note "/usr/bin/time -f %M $GAME --headless --fast ${MATCH[*]} --data-dir D"
game_rss=() bare_rss=() head_rss=()
for _ in $(seq "$MATCH_RUNS"); do
    game_rss+=("$(rss "$GAME" --fast --window 1080x1920 "${WINDOWED[@]}" --data-dir "$DATA")")
done
for _ in $(seq "$RUNS"); do
    bare_rss+=("$(rss "$BARE" quads "$items" 300 "$TILE")")
    head_rss+=("$(rss "$GAME" --headless --fast "${MATCH[@]}" --data-dir "$DATA")")
done
gm=$(printf '%s\n' "${game_rss[@]}" | median)
bm=$(printf '%s\n' "${bare_rss[@]}" | median)
hm=$(printf '%s\n' "${head_rss[@]}" | median)
above=$(awk -v a="$gm" -v b="$bm" 'BEGIN {printf "%.1f", (a - b) / 1024}')
row "peak RSS, ${WINDOWED[*]:0:2} 1080x1920 (MB)" "$(awk -v v="$gm" 'BEGIN {printf "%.1f", v / 1024}')" \
    "$(awk -v v="$bm" 'BEGIN {printf "%.1f", v / 1024}')" "+$above" "<= +50 MB" \
    "$(awk -v v="$above" 'BEGIN {print (v <= 50) ? "ok" : "OVER"}')"
row "peak RSS, match headless (MB)" "$(awk -v v="$hm" 'BEGIN {printf "%.1f", v / 1024}')" "-" "-" \
    "< 80 MB" "$(awk -v v="$hm" 'BEGIN {print (v / 1024 < 80) ? "ok" : "OVER"}')"
if [[ ${MATCH[0]} == --autoplay ]]; then
    note "$GAME --headless --fast --autoplay --matches 3 --data-dir D   # timed"
    speeds=()
    for _ in $(seq "$RUNS"); do
        s=$(wall "$GAME" --headless --fast --autoplay --matches 3 --frames 648000 --data-dir "$DATA")
        speeds+=("$(awk -v s="$s" 'BEGIN {printf "%.1f", 3 * 60 / s}')")
    done
    row "headless autoplay (matches/min)" "$(printf '%s\n' "${speeds[@]}" | median)" "-" "-" "-" ""
else
    row "headless autoplay (matches/min)" "n/a" "-" "-" "-" "no working --autoplay yet"
fi

printf '\nvideo driver: %s, %s runs each, medians\n' "$SDL_VIDEODRIVER" "$RUNS"
printf '%-34s %12s %12s %8s %-12s %s\n' "measure" "game" "bare_sdl" "ratio" "budget" "verdict"
printf '%s\n' "${ROWS[@]}"
printf '\ncommands (D = a data folder made by a first launch):\n'
printf '  %s\n' "${COMMANDS[@]}"
