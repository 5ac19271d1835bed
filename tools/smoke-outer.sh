# shellcheck shell=bash
# The outer half of the scripts that start the real game (see
# smoke-common.sh): running the inner script on a fresh Xvfb display, and
# ending that display's X server and all it started. Sourced by
# xvfb-smoke.sh, wayland-smoke.sh, footprint.sh and stop-check.sh.
# shellcheck source=smoke-common.sh
source "$(dirname "${BASH_SOURCE[0]}")/smoke-common.sh"

# GAME USAGE: prints GAME's full path when it is a program; else fails,
# saying so after USAGE, so that a mistaken argument ("--help" taken for
# the game) starts nothing.
game_path() {
    if [ -f "$1" ] && [ -x "$1" ]; then
        realpath -- "$1"
    else
        printf '%s\nGAME must be the built game (build-release/vemi, say), not "%s"\n' "$2" "$1" >&2
        return 2
    fi
}
# LIMIT INNER ARGS...: runs "bash INNER WORK ARGS..." on a fresh Xvfb
# display (its screen xvfb_screen, WxH, if set; else 1024x768), WORK being
# a scratch folder removed afterwards, and returns its status. The inner
# script removes WORK itself as it ends (smoke-inner.sh): this one may be
# killed outright (SIGKILL) at any moment. With weston set, the inner
# script starts weston, whose socket lies in WORK. The script is stopped
# after LIMIT seconds
# (VEMI_SCRIPT_LIMIT, if set, a whole number from 1 to 999999), or by
# SIGINT, SIGTERM or SIGHUP to it or to its process group (Ctrl-C, a job
# cancelled, a terminal closed), however early: it says which, the inner
# script gets SIGTERM and says what it was doing, ends what it started and
# ends with status 1, then xvfb-run ends its X server. Whatever is left of
# them 20 s later is killed, and a run that needed that does not end with
# status 0. Either way no folder of theirs nor the X server's lock file is
# left, and a signal that comes while that is cleaned up waits until it
# is. At the limit the status is 1; a signal is sent again to the script
# once all is clean, so that it dies of it, as a shell loop running it
# must see. An outer script killed outright leaves the inner one to end
# all it started by itself.
run_under_xvfb() {
    local limit=${VEMI_SCRIPT_LIMIT:-$1} inner=$2 name=${smoke:?} work="" xpid="" status=0 killed=""
    local stop_reason="" stop_signal="" refusal="" inner_pid="" told="" step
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
    # Set before anything is made, so that no stop leaves it behind; a stop
    # that comes before the X server starts is acted on once it would.
    trap 'stop_reason="got SIGINT" stop_signal=INT' INT
    trap 'stop_reason="got SIGTERM" stop_signal=TERM' TERM
    trap 'stop_reason="got SIGHUP" stop_signal=HUP' HUP
    # Ctrl-C ends a reader of the script's output too (| tee, | grep): a
    # message written then must fail, not end the script before it has
    # cleaned up. What it starts inherits this; the game gets the default
    # back (start_game).
    trap '' PIPE
    # The inner script counts its "stopped after" from here.
    clock
    smoke_started=$now
    export smoke_started
    # weston is told XDG_RUNTIME_DIR under WORK, which it takes only as an
    # absolute path.
    [[ "${TMPDIR:-/tmp}" == /* ]] || export TMPDIR="$PWD/$TMPDIR"
    if scratch_refused "${TMPDIR:-/tmp}/vemi-${name// /-}.XXXXXX"; then
        say "$refusal"
        status=2
    elif make_scratch "${TMPDIR:-/tmp}/vemi-${name// /-}"; then
        if [ -z "$stop_reason" ]; then
            # The X authority file in the scratch folder spares xvfb-run a
            # folder of its own, which it would leave behind if ended by a
            # signal. setsid puts all it starts in one process group, its
            # own, out of the terminal's (Ctrl-C reaches this script alone),
            # which is how its X server is told from others and what the
            # last resort kills. smoke_outer lets the inner script tell
            # whether this script is still there.
            # The signals that stop a script get their defaults back: one
            # ignored when this script started (nohup, a job runner) would
            # stay ignored in all it starts, and the inner script could not
            # be stopped, nor its game ended.
            smoke_outer=$$ setsid env --default-signal=INT,TERM,HUP \
                xvfb-run -a -f "$work/Xauthority" -s "-screen 0 ${xvfb_screen:-1024x768}x24" \
                bash "$inner" "$work" "$@" &
            xpid=$!
            # A stop sent to that group before setsid has made it would
            # reach nothing: the group is waited for first.
            until_holds "$end_limit" "xvfb-run's process group" leads_group "$xpid"
            if ! until_holds "$limit" "the inner script" inner_done_or_stopped; then
                stop_reason="reached its limit of $limit s"
            fi
        fi
        if [ -n "$stop_reason" ]; then
            say "$stop_reason"
            told=1
            inner_known
            if [ -n "$inner_pid" ]; then
                # Once xvfb-run has ended, so has the inner script, and
                # its pid may be another's.
                ended "$xpid" || kill -TERM "$inner_pid" 2>/dev/null
            else
                # Only xvfb-run and its X server, if any, are there to end.
                clock
                if [ -n "$xpid" ]; then step="starting the X server"; else step="making its scratch folder"; fi
                say "stopped after $(( (now - smoke_started) / 1000000 )) s while $step"
                [ -z "$xpid" ] || kill -TERM -- "-$xpid" 2>/dev/null
            fi
            if [ -n "$xpid" ] && ! until_holds "$end_limit" "the inner script to end" ended "$xpid"; then
                say "not ended within $end_limit s of SIGTERM; killing all it started"
                kill_group "$xpid"
                killed=1
            fi
        fi
        if [ -n "$xpid" ]; then
            wait "$xpid"
            status=$?
            end_x_server "$xpid" || killed=1
        fi
        remove_folder "$work"
    else
        say "could not make a scratch folder in ${TMPDIR:-/tmp}"
        [ -z "$work" ] || remove_folder "$work"
        status=1
    fi
    if [ -n "$stop_signal" ]; then
        [ -n "$told" ] || say "$stop_reason while cleaning up, which it finished first"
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
# PATTERN: succeeds when a scratch folder made from that pattern could not
# serve, saying why in refusal. xvfb-run passes its X authority file's path
# unquoted, and a Unix socket's path holds at most 107 bytes (not
# characters: a Japanese letter takes three).
scratch_refused() {
    local LC_ALL=C
    if [[ "$1" == *[[:space:]]* ]]; then
        refusal="TMPDIR must not hold a space, as xvfb-run passes the path of its X authority file unquoted: \"${TMPDIR:-}\""
    elif [ -n "${weston:-}" ] && (( ${#1} + ${#weston_socket} + 1 > 107 )); then
        refusal="TMPDIR is too long: weston's socket would be $1/$weston_socket, over the 107 bytes a socket's path may take"
    else
        return 1
    fi
}
# COMMAND...: runs it with the signals that stop a script ignored, so that
# the script's own clean-up is not cut short by the Ctrl-C it answers.
unstoppable() { env --ignore-signal=INT,TERM,HUP "$@"; }
# PREFIX: makes the scratch folder PREFIX.XXXXXX (six random letters),
# private, and sets work to it. Its name is chosen here, not by mktemp, so
# that it is known even if a signal ends mkdir after it made the folder.
make_scratch() {
    local suffix status
    for _ in 1 2 3 4 5; do
        random_suffix 6
        work="$1.$suffix"
        status=0
        unstoppable mkdir -m 700 -- "$work" 2>/dev/null || status=$?
        # Past 128 mkdir was ended by a signal, perhaps after making it.
        (( status == 0 || status > 128 )) && return 0
        [ -e "$work" ] || { work=""; return 1; }
    done
    work=""
    return 1
}
# DIR: removes it, whatever signal comes meanwhile, trying again should
# one still have ended rm.
remove_folder() {
    for _ in 1 2 3; do
        [ -e "$1" ] || return 0
        unstoppable rm -rf -- "$1"
    done
    [ ! -e "$1" ] || say "could not remove $1"
}
# The inner script's pid, in inner_pid, once it has said it: read while
# it runs, as it removes the scratch folder as it ends.
inner_known() { [ -n "$inner_pid" ] || read -r inner_pid 2>/dev/null <"$work/inner.pid" || :; }
inner_done_or_stopped() { inner_known; [ -n "$stop_reason" ] || ended "$xpid"; }
# PID: succeeds once that process leads its own process group, or has
# ended.
leads_group() { ended "$1" || [ "${proc_fields[2]}" = "$1" ]; }
# LOCK: the pid an X server's lock file names, in lock_owner.
# No program of its own, as in all that cleans up: Ctrl-C to the terminal's
# process group would end it, and nothing found would be read as none left.
read_lock() {
    lock_owner=""
    read -r lock_owner 2>/dev/null <"$1" || [ -n "$lock_owner" ] || return 1
    lock_owner=${lock_owner// /}
}
# FOLDER: the Xvfb given an authority file in FOLDER (a smoke's TMPDIR), in
# x_pid and its display in x_display, once it runs; left as they are
# until then.
find_x_server() {
    local found
    # pgrep's whole answer first: awk quits at its match.
    found=$(pgrep -a -f -- "-auth $1/") || :
    found=$(awk '$2 == "Xvfb" {print $1, $3; exit}' <<<"$found")
    [ -z "$found" ] || read -r x_pid x_display <<<"$found"
}
# Prints what is left of the X server find_x_server found, if anything:
# the server still running, its lock file, or its socket. A lock file
# naming another server is that server's, started since.
x_server_left() {
    local n=${x_display#:}
    [ -n "$x_pid" ] || return 0
    if ! ended "$x_pid"; then
        echo "its X server $x_display (pid $x_pid) running"
    elif read_lock "/tmp/.X$n-lock"; then
        [ "$lock_owner" != "$x_pid" ] || echo "its X server's lock file /tmp/.X$n-lock"
    elif [ -e "/tmp/.X11-unix/X$n" ]; then
        echo "its X server's socket /tmp/.X11-unix/X$n"
    fi
}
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
    kill -KILL -- "-$1" 2>/dev/null || :
    for lock in $locks; do
        n=${lock#/tmp/.X}
        unstoppable rm -f "$lock" "/tmp/.X11-unix/X${n%-lock}"
    done
}
# GROUP: succeeds once no process of that group is left but zombies (an
# X server that has ended waits for init to reap it).
group_gone() {
    local stat
    for stat in /proc/[0-9]*/stat; do
        proc_stat "${stat:6:-5}"
        [ "${proc_fields[2]:-}" != "$1" ] || ended "${stat:6:-5}" || return 1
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
