#!/usr/bin/env bash
# Runs a long run of checks (./test.sh) so that it goes on through a closed
# terminal under nohup, so that any stop, SIGKILL included, ends it at once
# and leaves nothing behind, and so that Ctrl-Z pauses all of it.
#   tools/supervise.sh COMMAND [ARG...]
# Two processes do it: this script, in the caller's process group, which
# takes what the terminal and the caller send; and below it its watcher
# (this script again), in a process group of its own, so that a kill of the
# caller's whole group (timeout -s KILL, a job runner) does not reach it.
# The watcher runs COMMAND in a session of its own, with no terminal: a
# hang-up and a Ctrl-C reach only this script. It is their subreaper: a
# process whose parent is gone comes to it, not to init, so none escapes.
# - nohup only leaves SIGHUP ignored, and ninja, ctest (for its tests) and
#   timeout (for its command) set it back, so a closed terminal's SIGHUP
#   would stop them. Started with SIGHUP ignored, this script ignores it too
#   and COMMAND runs on to its end.
# - SIGINT, SIGTERM or SIGHUP to this script: the watcher ends COMMAND and
#   all it started (tools/processes.pl end: SIGTERM, with SIGCONT, to each
#   process as it is first seen; SIGKILL to those still there 6 s later, or
#   once only processes that ignore SIGTERM are left); then this script
#   removes the scratch root, names those killed, says so, with how many,
#   and dies of the signal.
# - SIGKILL to this script: the kernel tells the watcher, which asked for
#   SIGHUP on its parent's death (and, stopped, its group left orphaned gets
#   SIGHUP and SIGCONT), and it ends all the same, the scratch root too.
# - Ctrl-Z (SIGTSTP): this script stops every process below it, parents
#   first, then itself; fg or bg continues them, children first, but for
#   those the run had stopped itself (a smoke reading the screen). Each
#   pause adds a line, its length in microseconds, to the file VEMI_PAUSES
#   names, before anything goes on: the checks' waits leave it out
#   (smoke-common.sh).
# Its words come after the deed, with SIGPIPE ignored: Ctrl-C ends a reader
# of its output too (| tee), a reader may be gone before (| head) or its
# terminal closed, and a word that cannot be written must stop nothing. A
# reader that holds its pipe full holds up only those last words.
# COMMAND finds the scratch root, a fresh folder that goes on any exit, in
# VEMI_SCRATCH_ROOT, and TMPDIR inside it, so that what a killed test or
# tool leaves in TMPDIR goes too; VEMI_SUPERVISOR holds the watcher's pid,
# COMMAND's parent, so that a script can tell it runs under this one.
# Whatever COMMAND leaves running when it ends is ended the same way.
# The status is COMMAND's.
set -euo pipefail
usage="usage: tools/supervise.sh COMMAND [ARG...]"
case ${1:-} in
    -h | --help) echo "$usage"; exit 0 ;;
    "" | -*) echo "$usage" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
# The wall clock, naps and waits the smokes use; its messages in the
# command's name.
# shellcheck source=smoke-common.sh
source "$here/smoke-common.sh"
smoke=$(basename -- "$1")
# How long a process has after SIGTERM before SIGKILL.
grace=6

# The watcher: started by this script below, with VEMI_WATCHER its pid.
if [ -n "${VEMI_WATCHER:-}" ]; then
    supervisor=$VEMI_WATCHER defaults=$VEMI_DEFAULTS said_file=$VEMI_SAID
    unset VEMI_WATCHER VEMI_DEFAULTS VEMI_SAID
    # Its own words go to a copy of stderr: ending the run, it sends its
    # own to /dev/null, where bash's report of its command killed
    # ("line 77: 9678 Killed ...") reads as no failed check.
    exec {words}>&2
    # LINES: its words, after the deed: to the supervisor, which says them
    # once this one has ended (a word into a pipe held full would hold up
    # only it); with the supervisor gone, to stderr.
    tell() {
        local line
        [ -n "$1" ] || return 0
        if parent_is "$supervisor"; then
            printf '%s\n' "$1" >>"$said_file" || :
        else
            while IFS= read -r line; do [ -z "$line" ] || say "$line" 2>&"$words"; done <<<"$1"
        fi
    }
    # [WORD]: ends all below, removes the scratch root, tells WORD and
    # whom it killed, and ends with 200 and how many, which the supervisor
    # says.
    end_run() {
        local said killed
        # Caught, not ignored, from here on: a process that ignores SIGTERM
        # is killed once only such are left, and a run inside another's
        # must end as its own does.
        trap : TERM HUP
        exec 2>/dev/null
        said=$("$here/processes.pl" end $$ "$grace") || :
        rm -rf "$VEMI_SCRATCH_ROOT"
        tell "${1:-}${1:+$'\n'}$said"
        killed=$(grep -c '^SIGKILL to' <<<"$said") || :
        exit $(( 200 + (killed > 55 ? 55 : killed) ))
    }
    # On SIGHUP: the supervisor is gone, unless it is still the parent (a
    # SIGHUP from elsewhere).
    parent_gone() {
        ! parent_is "$supervisor" || return 0
        end_run "the supervisor is gone (SIGKILL?): ended all it started"
    }
    trap end_run TERM
    trap parent_gone HUP
    # Gone before the kernel was asked to tell.
    parent_gone
    export VEMI_SUPERVISOR=$$
    setsid env --default-signal="$defaults" "$@" {words}>&- &
    command=$!
    # A trap that returns cuts the wait short.
    until ended "$command"; do wait "$command" 2>/dev/null || :; done
    status=0
    wait "$command" || status=$?
    trap : TERM HUP
    left=$("$here/processes.pl" list $$) || :
    if [ -n "$left" ]; then
        said=$("$here/processes.pl" end $$ "$grace") || :
        tell "$said${said:+$'\n'}$(wc -l <<<"$left") process(es) were still running after it ended: ended them"
    fi
    exit "$status"
fi

# The traps come before anything is made, the scratch root's name before
# the folder: a stop in the first moment leaves nothing either. Ten random
# letters, as mktemp gives, not six: the checks take a smoke's scratch
# folder, vemi-NAME.XXXXXX, out of the messages they compare.
scratch_root="" watcher="" said_file=""
# Says what the watcher left to say, once it has ended.
say_watchers() {
    local said line
    [ -n "$said_file" ] && [ -f "$said_file" ] || return 0
    said=$(<"$said_file")
    rm -f "$said_file"
    while IFS= read -r line; do [ -z "$line" ] || say "$line"; done <<<"$said"
}
# shellcheck disable=SC2317  # called by the traps
on_signal() {
    local status=0 killed=0 said
    trap : INT TERM HUP
    trap '' TSTP
    clock
    local started=$now
    if [ -n "$watcher" ] && ! ended "$watcher"; then
        # Perhaps stopped by a Ctrl-Z before.
        kill -TERM "$watcher" 2>/dev/null || :
        kill -CONT "$watcher" 2>/dev/null || :
        if until_holds $(( grace + 15 )) "the watcher to end" ended "$watcher"; then
            wait "$watcher" || status=$?
            (( status < 200 )) || killed=$(( status - 200 ))
        else
            said=$("$here/processes.pl" end $$ "$grace") || :
            printf '%s\n' "the watcher did not end: ended all itself" "$said" >>"$said_file"
            killed=$(grep -c '^SIGKILL to' <<<"$said") || :
        fi
    fi
    [ -z "$scratch_root" ] || rm -rf "$scratch_root"
    say_watchers
    clock
    if (( killed == 0 )); then killed="none"; else killed+=" (named above)"; fi
    say "got SIG$1: ended all it started in $(( (now - started) / 1000 )) ms, with SIGKILL to $killed"
    trap - "$1" EXIT
    kill -s "$1" "$$"
}
# shellcheck disable=SC2317  # called by the trap
on_stop() {
    local paused already
    clock
    paused=$now
    already=$("$here/processes.pl" stop $$) || :
    kill -STOP $$
    clock
    [ -z "${VEMI_PAUSES:-}" ] || echo "$(( now - paused ))" >>"$VEMI_PAUSES" || :
    # shellcheck disable=SC2086  # pids
    "$here/processes.pl" cont $$ $already || :
}
trap '[ -z "$scratch_root" ] || rm -rf "$scratch_root" "$said_file"' EXIT
# A trap set on a signal ignored at the start does nothing: under nohup,
# SIGHUP stays ignored.
trap 'on_signal INT' INT
trap 'on_signal TERM' TERM
trap 'on_signal HUP' HUP
trap on_stop TSTP
# COMMAND gets SIGPIPE as this script got it (at its default in a
# terminal: a writer into a reader that is gone ends).
pipe_ignored=0
while read -r key mask; do
    [ "$key" != SigIgn: ] || pipe_ignored=$(( 16#$mask >> 12 & 1 ))
done <"/proc/$$/status"
trap '' PIPE
# An absolute path: the checks change folders.
base=${TMPDIR:-/tmp}
[[ "$base" == /* ]] || base=$PWD/$base
for _ in 1 2 3 4 5; do
    random_suffix 10
    scratch_root=$base/vemi-supervise.$suffix
    status=0
    why=$(mkdir -m 700 -- "$scratch_root" 2>&1) || status=$?
    # Past 128 mkdir was ended by a signal, perhaps after making it.
    (( status == 0 || status > 128 )) && break
    scratch_root=""
    [[ "$why" == *"File exists" ]] || break
done
if [ -z "$scratch_root" ]; then
    say "cannot make a scratch folder in $base: ${why#mkdir: }"
    exit 1
fi
export VEMI_SCRATCH_ROOT=$scratch_root TMPDIR=$scratch_root/tmp
said_file=$scratch_root.said
# A run inside another's (a check's) counts its pauses with the other's.
export VEMI_PAUSES=${VEMI_PAUSES:-$scratch_root/pauses}
mkdir "$TMPDIR"
defaults=INT,TERM
[ "$pipe_ignored" -eq 1 ] || defaults+=,PIPE
# The watcher: SIGTERM and SIGHUP at their defaults, whatever this script
# got, so that it can trap them; perl, which every Debian has with git,
# makes its process group and the two prctl calls (SIGHUP on the parent's
# death, subreaper), which hold across exec.
# shellcheck disable=SC2016  # perl's code
VEMI_WATCHER=$$ VEMI_DEFAULTS=$defaults VEMI_SAID=$said_file env --default-signal=TERM,HUP perl -e '
    require "syscall.ph";
    setpgrp(0, 0) or die "supervise: cannot make a process group: $!\n";
    syscall(&SYS_prctl, 1, 1, 0, 0, 0) == 0 or die "supervise: cannot ask for SIGHUP on its parent'\''s death: $!\n";
    syscall(&SYS_prctl, 36, 1, 0, 0, 0) == 0 or die "supervise: cannot become a subreaper: $!\n";
    exec @ARGV or die "supervise: cannot run $ARGV[0]: $!\n"' -- "$here/supervise.sh" "$@" &
watcher=$!
# A trap that returns (Ctrl-Z) cuts the wait short.
until ended "$watcher"; do wait "$watcher" 2>/dev/null || :; done
status=0
wait "$watcher" || status=$?
say_watchers
exit "$status"
