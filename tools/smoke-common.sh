# What the smoke scripts that start the real game share; sourced by their
# inner scripts once these are set: smoke (the script's name for its
# messages), game (the game to copy), work (a scratch folder), pid (the
# running game's, or empty). The game writes its milestones to
# "$work/trace" (VEMI_STARTUP_TRACE). Waits count the wall clock, not
# turns of a loop, which a busy machine stretches.

source_dir="$(dirname "$game")"

fail() { echo "$smoke: $*"; [ ! -f "$work/trace" ] || sed 's/^/  | /' "$work/trace"; exit 1; }
# A fresh program folder: the game, its table files and its sounds.
folder() {
    local dir="$work/$1"
    mkdir -p "$dir"
    cp "$game" "$source_dir/itable.dat" "$source_dir/etable.dat" "$dir/"
    cp -r "$source_dir/sound" "$dir/sound"
    echo "$dir"
}
# Microseconds of the wall clock.
now_us() { echo "${EPOCHREALTIME/./}"; }
# Waits up to 20 s for a milestone of the running game.
wait_for() {
    local deadline=$(( $(now_us) + 20000000 ))
    while ! seen "$1"; do
        kill -0 $pid 2>/dev/null || fail "the game ended before \"$1\""
        [ "$(now_us)" -lt "$deadline" ] || fail "no \"$1\" from the game"
        sleep 0.05
    done
}
seen() { grep -q "^vemi-trace $1 " "$work/trace"; }
# Waits up to 20 s for the game to end; its status in $status.
wait_end() {
    local deadline=$(( $(now_us) + 20000000 ))
    while kill -0 $pid 2>/dev/null && [ "$(now_us)" -lt "$deadline" ]; do sleep 0.05; done
    kill -0 $pid 2>/dev/null && fail "the game did not end"
    wait $pid; status=$?; pid=""
}
