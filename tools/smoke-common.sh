# shellcheck shell=bash
# What every script that starts the real game shares: its limits, the wall
# clock, its messages, and the one way to wait and to tell a process ended.
# Each of xvfb-smoke.sh, wayland-smoke.sh and footprint.sh is an outer
# script, which checks its arguments and runs its inner script
# (NAME-inner.sh) on a fresh Xvfb display; the outer half sources
# smoke-outer.sh, the inner half smoke-inner.sh, and both source this file.
# smoke is set first to the script's name for its messages.
#
# Words kept to one meaning here: a script is "stopped" (by a signal or by
# its whole limit, see smoke-outer.sh); a process the scripts started (the
# game, weston, the X server) is "ended". Every wait is one until_holds,
# counted on the wall clock, not in turns of a loop, which a busy machine
# stretches.

# The limits, in seconds, and the bounds of the Xvfb smoke's checks.
# shellcheck disable=SC2034  # some serve only the scripts that source this
{
    milestone_limit=20 # for each milestone of the game, and each key it reads
    # The same for the sanitizer build's game on weston: full stacks on
    # every allocation and Mesa's softpipe make it slow (its question came
    # 32 s after its start with two busy processes a core).
    asan_milestone_limit=90
    end_limit=20       # for a process sent SIGTERM to be gone
    tool_limit=10      # for each run of an outside program
    weston_limit=30    # for weston to come up with the X focus on its window
    x_server_limit=10  # for xvfb-run's X server to end after xvfb-run
    screen_limit=20    # for the screen to show what a window drew
    # How much of a core a window waiting for the player may take, in
    # percent, and how often a second it may show itself again (about ten
    # times).
    idle_cpu_limit=25
    showings_per_s_limit=15
    # The longest a measured span may go without the milestone that tells
    # the game ran all through it, in microseconds.
    gap_limit_us=500000
    # Where weston's socket lies in the scratch folder (weston-common.sh).
    weston_socket=runtime/wayland-0
}

# Microseconds of the wall clock, as the game's trace prints them, in now;
# no subshell, so a signal cannot cut it short.
clock() { now=${EPOCHREALTIME//[!0-9]/}; }
# DEADLINE: succeeds once the wall clock has reached DEADLINE.
clock_past() { clock; (( now >= $1 )); }

# N: N random letters and digits in suffix, for a scratch folder's name
# chosen before the folder is made, so that it is known to a trap even if
# a signal comes as it is made. No process of its own.
random_suffix() {
    local letters=ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 i
    suffix=""
    for (( i = 0; i < $1; i++ )); do suffix+=${letters:SRANDOM % 62:1}; done
}

# Messages of the script, each line starting with its name; a message that
# cannot be written (a terminal gone with SIGHUP) stops nothing.
say() { echo "${smoke:?}: $*" >&2 || :; }

doing="" # what the script is doing, for its messages

# How long the run has been paused so far (Ctrl-Z to the supervisor, which
# adds a line of microseconds to VEMI_PAUSES for each pause), in paused_us.
paused_so_far() {
    local line
    paused_us=0
    [ -f "${VEMI_PAUSES:-}" ] || return 0
    while read -r line; do
        [[ "$line" =~ ^[0-9]+$ ]] && paused_us=$(( paused_us + line ))
    done <"$VEMI_PAUSES"
    return 0
}
# LIMIT WHAT COMMAND...: runs COMMAND until it succeeds (returns 0), or for
# LIMIT seconds (returns 1), leaving out the time the run was paused;
# meanwhile doing says it waits for WHAT. A condition that must also watch
# the game says so itself (running_and).
until_holds() {
    local deadline what=$2 paused_before
    doing="waiting for $what"
    paused_so_far
    paused_before=$paused_us
    clock
    deadline=$(( now + $1 * 1000000 ))
    shift 2
    # The outer script is looked for before each try, the first too: on a
    # busy machine every wait may hold at once. So is a stop that a
    # script's trap only noted in stop_noted (on_stop_noted, which the
    # script defines, acts on it): bash runs a trap in the middle of the
    # nap's read, and a read inside the trap that outlasts the nap's
    # timeout jumps back into the nap, leaving the trap half done.
    while :; do
        ! outer_gone || on_outer_gone
        [ -z "${stop_noted:-}" ] || on_stop_noted
        if "$@"; then break; fi
        clock
        if (( now >= deadline )); then
            paused_so_far
            (( paused_us > paused_before )) || return 1
            deadline=$(( deadline + paused_us - paused_before ))
            paused_before=$paused_us
        fi
        nap
    done
    doing="going on after $what"
}
# The same, ending the script (fail, which the script defines) with "no
# WHAT within LIMIT s" when COMMAND never succeeds.
wait_until() { until_holds "$@" || fail "no $2 within $1 s"; }
# In an inner script (smoke_outer set to its outer script's pid): succeeds
# once xvfb-run, the inner script's parent, no longer has the outer script
# for its parent, which was then killed outright (SIGKILL) and can clean up
# nothing; the inner script's on_outer_gone does. Its own fields, so that
# what a condition read with proc_stat stays.
outer_gone() {
    local stat="" fields
    [ -n "${smoke_outer:-}" ] || return 1
    read -r stat 2>/dev/null <"/proc/$PPID/stat"
    read -ra fields <<<"${stat##*) }"
    [ "${fields[1]:-}" != "$smoke_outer" ]
}
# Waits 20 ms, with no process of its own: a signal to the process group
# would end a sleep, and bash would say "Terminated" of it.
nap() {
    [ -n "${nap_fd:-}" ] || exec {nap_fd}<> <(:)
    read -rt 0.02 -u "$nap_fd" || :
}
# PID: the fields of /proc/PID/stat after the process's name in proc_fields
# (0 its state: R, S, T when stopped, Z when ended and not yet reaped; 2
# its process group; 11 and 12 its user and system time in clock ticks),
# none once it is gone; its state in state.
proc_stat() {
    local stat=""
    read -r stat 2>/dev/null <"/proc/$1/stat"
    read -ra proc_fields <<<"${stat##*) }"
    state=${proc_fields[0]:-}
}
# PID: succeeds while this script's parent is PID: a caller ended outright
# (by a stop of the whole run, or SIGKILL) hands it to a subreaper.
parent_is() { proc_stat $$; [ "${proc_fields[1]:-}" = "$1" ]; }
# PID: succeeds once that process has ended: gone, or a zombie. A child of
# a script that runs a trap stays a zombie until the script waits for it,
# and kill -0 would count it alive.
ended() {
    proc_stat "$1"
    [[ "$state" == "" || "$state" == [ZX] ]]
}
