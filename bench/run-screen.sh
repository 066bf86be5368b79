#!/usr/bin/env bash
# The drawing budgets as a player's machine meets them: the windowed game under a real X server
# (its own Xvfb, Mesa's OpenGL on llvmpipe through GLX), CPU of all threads read from /proc,
# each figure beside a bare SDL2 program doing the same, the two running at once in one run.
#   bench/run-screen.sh              build with the release preset into build/release
#   BUILD=build-x bench/run-screen.sh    use (and configure as Release) another build folder
#   RUNS=3 bench/run-screen.sh       runs of every pair (default 3; medians are printed)
#   SECONDS_MEASURED=10              length of each CPU window (after a warm-up)
#   SECONDS_WAITING=30               the waiting table's window (its CPU is a few clock ticks)
# Needs Xvfb (Debian: xvfb) and GNU time. The game's sound goes to SDL's dummy device, which
# takes it at the real rate, so its mixing is counted.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${BUILD:-build/release}
RUNS=${RUNS:-3}
MEASURE=${SECONDS_MEASURED:-10}
WAITING=${SECONDS_WAITING:-30}
TARGETS=(dominoes bare_sdl game_drag)
if [[ $BUILD == build/release ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target "${TARGETS[@]}" >/dev/null
else
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$BUILD" --target "${TARGETS[@]}" >/dev/null
fi
command -v Xvfb >/dev/null || { echo "run-screen.sh: needs Xvfb (apt-get install xvfb)" >&2; exit 1; }

GAME=$BUILD/dominoes
BARE=$BUILD/bench/bare_sdl
DRAG=$BUILD/bench/game_drag
TABLE=$BUILD/assets/backdrops/table_felt.bmp
TILE=$BUILD/assets/svg/tile_face.svg
WORK=$(mktemp -d)
DATA=$WORK/data
XVFB_PID=
cleanup() {
    [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# A display of our own, large enough for a 1080x1920 window.
for n in $(seq 150 180); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 1600x2100x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 50); do
        [[ -e /tmp/.X11-unix/X$n ]] && break
        sleep 0.1
    done
    if [[ -e /tmp/.X11-unix/X$n ]] && kill -0 "$XVFB_PID" 2>/dev/null; then
        export DISPLAY=:$n
        break
    fi
    XVFB_PID=
done
[[ -n $XVFB_PID ]] || { echo "run-screen.sh: cannot start Xvfb" >&2; exit 1; }
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
unset LP_NUM_THREADS

"$GAME" --headless --fast --frames 1 --data-dir "$DATA" >/dev/null 2>&1 # first-launch files

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Per cent of one core that each of two commands' threads use over SECONDS seconds after WARM
# seconds, the two running side by side so that the machine's load weighs on both alike:
#   pair WARM SECONDS GAME_COMMAND... -- BARE_COMMAND...    prints "game bare"
pair() {
    local warm=$1 seconds=$2
    shift 2
    local a=() b=()
    while [[ $1 != -- ]]; do a+=("$1"); shift; done
    shift
    b=("$@")
    "${a[@]}" >"$WORK/out.a" 2>&1 &
    local pa=$!
    "${b[@]}" >"$WORK/out.b" 2>&1 &
    local pb=$! a0 b0 a1 b1 s0 s1
    sleep "$warm"
    a0=$(ticks "$pa") b0=$(ticks "$pb") s0=$(date +%s%N)
    sleep "$seconds"
    a1=$(ticks "$pa") b1=$(ticks "$pb") s1=$(date +%s%N)
    kill -TERM "$pa" "$pb" 2>/dev/null
    sleep 0.5
    kill -KILL "$pa" "$pb" 2>/dev/null || true
    wait "$pa" "$pb" 2>/dev/null || true
    awk -v a0="$a0" -v a1="$a1" -v b0="$b0" -v b1="$b1" -v s0="$s0" -v s1="$s1" \
        -v hz="$(getconf CLK_TCK)" 'BEGIN {
            t = (s1 - s0) / 1e9 * hz / 100
            printf "%.2f %.2f\n", (a1 - a0) / t, (b1 - b0) / t
        }'
}
peak() { /usr/bin/time -f '%M' -o "$WORK/t" "$@" >/dev/null 2>&1; awk '{printf "%.1f\n", $1 / 1024}' "$WORK/t"; }
# Frames a second each of two commands held, side by side, from the "fps N" they print:
#   fps_pair GAME_COMMAND... -- BARE_COMMAND...    prints "game bare"
fps_of() { awk '{for (i = 1; i < NF; ++i) if ($i == "fps") print $(i + 1)}' "$1"; }
fps_pair() {
    local a=()
    while [[ $1 != -- ]]; do a+=("$1"); shift; done
    shift
    "${a[@]}" >"$WORK/fps.a" 2>/dev/null &
    local pa=$!
    "$@" >"$WORK/fps.b" 2>/dev/null
    wait "$pa" || true
    echo "$(fps_of "$WORK/fps.a") $(fps_of "$WORK/fps.b")"
}

FRAMES=$(((MEASURE + 10) * 60)) # a bound on every paced run, well past its window
DRAG_CMD=("$DRAG" "$FRAMES" 1080x1920)
BARE_DRAG=("$BARE" drag "$FRAMES" "$TABLE" "$TILE")
MENU_CMD=("$GAME" --scene MainMenu --window 540x960 --frames "$FRAMES" --data-dir "$DATA")
BARE_IDLE=("$BARE" idle "$FRAMES")
WAIT_CMD=("$GAME" --scene Game --seed 3 --window 1080x1920 --frames "$(((WAITING + 20) * 60))" --data-dir "$DATA")
BARE_STILL=("$BARE" still "$(((WAITING + 20) * 60))")
MEM_CMD=("$GAME" --fast --window 1080x1920 --autoplay --frames 3000 --data-dir "$DATA")
BARE_MEM=("$BARE" drag 300 "$TABLE" "$TILE")

declare -A all
add() { all[$1]+="$2 "; }
add2() { # NAME_A NAME_B "a b"
    add "$1" "${3% *}"
    add "$2" "${3#* }"
}
for run in $(seq "$RUNS"); do
    echo "run $run of $RUNS" >&2
    add2 drag bare_drag "$(pair 3 "$MEASURE" "${DRAG_CMD[@]}" -- "${BARE_DRAG[@]}")"
    add2 drag_fps2 bare_fps2 "$(LP_NUM_THREADS=2 fps_pair "$DRAG" 600 1080x1920 -- \
        "$BARE" drag 600 "$TABLE" "$TILE")"
    add2 menu bare_idle "$(pair 3 "$MEASURE" "${MENU_CMD[@]}" -- "${BARE_IDLE[@]}")"
    add2 wait bare_still "$(pair 8 "$WAITING" "${WAIT_CMD[@]}" -- "${BARE_STILL[@]}")"
    add mem "$(peak "${MEM_CMD[@]}")"
    add bare_mem "$(peak "${BARE_MEM[@]}")"
done
med() { tr ' ' '\n' <<<"${all[$1]}" | grep . | median; }
runs() { sed 's/ $//; s/ /, /g' <<<"${all[$1]}"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN {print (v <= limit) ? "ok" : "OVER"}'; }

printf '\nXvfb %s, Mesa OpenGL (llvmpipe, %s cores), %s runs, medians (every run in brackets)\n' \
    "$DISPLAY" "$(nproc)" "$RUNS"
printf '%-44s %-26s %-26s %-7s %s\n' "measure" "game" "bare SDL2" "ratio" "budget"
r=$(ratio "$(med drag)" "$(med bare_drag)")
printf '%-44s %-26s %-26s %-7s %s\n' "drag across a full board, 1080x1920 (% core)" \
    "$(med drag) [$(runs drag)]" "$(med bare_drag) [$(runs bare_drag)]" "${r}x" \
    "<= 1.2x $(verdict "$r" 1.2)"
printf '%-44s %-26s %-26s %-7s %s\n' "  the same with LP_NUM_THREADS=2 (fps)" \
    "$(med drag_fps2) [$(runs drag_fps2)]" "$(med bare_fps2) [$(runs bare_fps2)]" "-" \
    ">= 59 $(awk -v v="$(med drag_fps2)" 'BEGIN {print (v >= 59) ? "ok" : "OVER"}')"
r=$(ratio "$(med menu)" "$(med bare_idle)")
printf '%-44s %-26s %-26s %-7s %s\n' "idle main menu, 540x960 (% core)" \
    "$(med menu) [$(runs menu)]" "$(med bare_idle) [$(runs bare_idle)]" "${r}x" \
    "<= 1x $(verdict "$r" 1)"
printf '%-44s %-26s %-26s %-7s %s\n' "table waiting for the player (% core)" \
    "$(med wait) [$(runs wait)]" "$(med bare_still) [$(runs bare_still)]" "-" \
    "<= 0.3 $(verdict "$(med wait)" 0.3)"
above=$(awk -v a="$(med mem)" -v b="$(med bare_mem)" 'BEGIN {printf "%.1f", a - b}')
printf '%-44s %-26s %-26s %-7s %s\n' "peak memory in a game, 1080x1920 (MB)" \
    "$(med mem) [$(runs mem)]" "$(med bare_mem) [$(runs bare_mem)]" "+$above" \
    "<= +25 $(verdict "$above" 25)"

printf '\ncommands (each game command runs side by side with the bare one below it; CPU over %s s after\na warm-up of 3 s, the table and its bare loop over %s s after 8 s; D = a data folder):\n' "$MEASURE" "$WAITING"
for c in "${DRAG_CMD[*]}" "${BARE_DRAG[*]}" "LP_NUM_THREADS=2 $DRAG 600 1080x1920" \
    "LP_NUM_THREADS=2 $BARE drag 600 $TABLE $TILE" "${MENU_CMD[*]}" "${BARE_IDLE[*]}" \
    "${WAIT_CMD[*]}" "${BARE_STILL[*]}" "/usr/bin/time -f %M ${MEM_CMD[*]}" \
    "/usr/bin/time -f %M ${BARE_MEM[*]}"; do
    printf '  %s\n' "${c//$DATA/D}"
done
