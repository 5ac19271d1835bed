# What the smoke scripts that start the real game share; sourced by their
# inner scripts once these are set: smoke (the script's name for its
# messages), game (the game to copy), work (a scratch folder), pid (the
# running game's, or empty). The game writes its milestones to
# "$work/trace" (VEMI_STARTUP_TRACE).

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
# Waits up to 20 s for a milestone of the running game.
wait_for() {
    for _ in $(seq 1 400); do
        grep -q "^vemi-trace $1 " "$work/trace" && return 0
        kill -0 $pid 2>/dev/null || fail "the game ended before \"$1\""
        sleep 0.05
    done
    fail "no \"$1\" from the game"
}
seen() { grep -q "^vemi-trace $1 " "$work/trace"; }
# Waits up to 5 s for the game to end; its status in $status.
wait_end() {
    for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
    kill -0 $pid 2>/dev/null && fail "the game did not end"
    wait $pid; status=$?; pid=""
}
