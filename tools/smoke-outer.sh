# shellcheck shell=bash
# The outer half of the scripts that start the real game (see
# smoke-common.sh): running the inner script on a fresh Xvfb display, and
# ending that display's X server and all it started. Sourced by
# xvfb-smoke.sh, wayland-smoke.sh, footprint.sh and stop-check.sh.
# shellcheck source=smoke-common.sh
source "$(dirname "${BASH_SOURCE[0]}")/smoke-common.sh"

# LIMIT INNER ARGS...: runs "bash INNER WORK ARGS..." on a fresh Xvfb
# display, WORK being a scratch folder removed afterwards, and returns its
# status. With weston set, the inner script starts weston, whose socket
# lies in WORK. The script is stopped after LIMIT seconds
# (VEMI_SCRIPT_LIMIT, if set, a whole number from 1 to 999999), or by
# SIGINT, SIGTERM or SIGHUP to it or to its process group (Ctrl-C, a job
# cancelled, a terminal closed): it says which, the inner script gets
# SIGTERM and says what it was doing, ends what it started and ends with
# status 1, then xvfb-run ends its X server. Whatever is left of them 20 s
# later is killed, and a run that needed that does not end with status 0.
# Either way no folder of theirs nor the X server's lock file is left. At
# the limit the status is 1; a signal is sent again to the script once all
# is clean, so that it dies of it, as a shell loop running it must see.
run_under_xvfb() {
    local limit=${VEMI_SCRIPT_LIMIT:-$1} inner=$2 name=${smoke:?} work xpid status=0 killed=""
    local stop_reason="" stop_signal=""
    shift 2
    # Checked before anything starts, as bash's arithmetic would take a
    # bad limit for an error only once the X server runs; 0 is refused, as
    # it may be meant as "no limit", which timeout 0 means.
    if ! [[ "$limit" =~ ^[1-9][0-9]{0,5}$ ]]; then
        say "VEMI_SCRIPT_LIMIT must be a whole number of seconds from 1 to 999999, not \"$limit\""
        return 2
    fi
    # The statuses are handled here, and a failing message must not end
    # this function before it has cleaned up.
    set +e
    # The inner script counts its "stopped after" from here.
    clock
    smoke_started=$now
    export smoke_started
    work=$(mktemp -d -t "vemi-${name// /-}.XXXXXX") || return 1
    # xvfb-run passes its X authority file's path unquoted, and a Unix
    # socket's path holds at most 107 bytes.
    if [[ "$work" == *[[:space:]]* ]]; then
        say "TMPDIR must not hold a space, as xvfb-run passes the path of its X authority file unquoted: \"${TMPDIR:-}\""
        rm -rf "$work"
        return 2
    fi
    if [ -n "${weston:-}" ] && (( ${#work} + ${#weston_socket} + 1 > 107 )); then
        say "TMPDIR is too long: weston's socket would be $work/$weston_socket, over the 107 bytes a socket's path may take"
        rm -rf "$work"
        return 2
    fi
    trap 'stop_reason="got SIGINT" stop_signal=INT' INT
    trap 'stop_reason="got SIGTERM" stop_signal=TERM' TERM
    trap 'stop_reason="got SIGHUP" stop_signal=HUP' HUP
    # Ctrl-C ends a reader of the script's output too (| tee, | grep): a
    # message written then must fail, not end the script before it has
    # cleaned up. What it starts inherits this; the game gets the default
    # back (start_game).
    trap '' PIPE
    # The X authority file in the scratch folder spares xvfb-run a folder of
    # its own, which it would leave behind if ended by a signal. setsid puts
    # all it starts in one process group, its own, out of the terminal's
    # (Ctrl-C reaches this script alone), which is how its X server is told
    # from others and what the last resort kills.
    setsid xvfb-run -a -f "$work/Xauthority" -s "-screen 0 1024x768x24" bash "$inner" "$work" "$@" &
    xpid=$!
    # A stop sent to that group before setsid has made it would reach
    # nothing: the group is waited for first, however early a stop comes.
    until_holds "$end_limit" "xvfb-run's process group" leads_group "$xpid"
    if ! until_holds "$limit" "the inner script" inner_done_or_stopped; then
        stop_reason="reached its limit of $limit s"
    fi
    if [ -n "$stop_reason" ]; then
        say "$stop_reason"
        if [ -s "$work/inner.pid" ]; then
            kill -TERM "$(<"$work/inner.pid")" 2>/dev/null
        else
            # Only xvfb-run and its X server are there to end.
            clock
            say "stopped after $(( (now - smoke_started) / 1000000 )) s while starting the X server"
            kill -TERM -- "-$xpid" 2>/dev/null
        fi
        if ! until_holds "$end_limit" "the inner script to end" ended "$xpid"; then
            say "not ended within $end_limit s of SIGTERM; killing all it started"
            kill_group "$xpid"
            killed=1
        fi
    fi
    wait "$xpid"
    status=$?
    end_x_server "$xpid" || killed=1
    rm -rf "$work"
    if [ -n "$stop_signal" ]; then
        trap - "$stop_signal"
        kill -s "$stop_signal" "$$"
        # Still here: the signal was ignored when the script started.
        status=$(( 128 + $(kill -l "$stop_signal") ))
    fi
    [ -z "$stop_reason" ] || [ -n "$stop_signal" ] || status=1
    [ -z "$killed" ] || [ "$status" -ne 0 ] || status=1
    trap - INT TERM HUP
    return "$status"
}
inner_done_or_stopped() { [ -n "$stop_reason" ] || ended "$xpid"; }
# PID: succeeds once that process leads its own process group, or has
# ended.
leads_group() { ended "$1" || [ "${proc_fields[2]}" = "$1" ]; }
# LOCK: the pid an X server's lock file names, in lock_owner.
read_lock() { lock_owner=$(tr -d ' ' 2>/dev/null <"$1"); }
# GROUP: the lock files of the live X servers in that process group.
x_locks_of() {
    local lock
    for lock in /tmp/.X*-lock; do
        read_lock "$lock" || continue
        ended "$lock_owner" || [ "${proc_fields[2]}" != "$1" ] || echo "$lock"
    done
    return 0
}
# GROUP: kills what is left of that group, and removes the lock files and
# sockets of its X servers, which a killed server leaves.
kill_group() {
    local locks lock n
    locks=$(x_locks_of "$1")
    kill -KILL -- "-$1" 2>/dev/null
    for lock in $locks; do
        n=${lock#/tmp/.X}
        rm -f "$lock" "/tmp/.X11-unix/X${n%-lock}"
    done
}
# GROUP: succeeds once no process of that group is left but zombies (an
# X server that has ended waits for init to reap it).
group_gone() {
    local member
    for member in $(pgrep -g "$1"); do
        ended "$member" || return 1
    done
}
# GROUP: xvfb-run sends its X server SIGTERM as it ends, and does not wait;
# the server removes its lock file as it ends. Waits for the server to be
# gone; returns 1 when it had to kill it, or what else is left of the
# group, and remove its files.
end_x_server() {
    until_holds "$x_server_limit" "the X server to end" group_gone "$1" && return 0
    say "the X server, or another process xvfb-run started, did not end within $x_server_limit s; killed"
    kill_group "$1"
    return 1
}
