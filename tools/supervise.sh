#!/usr/bin/env bash
# Runs a long run of checks (./test.sh) so that it goes on through a closed
# terminal under nohup, and so that any stop ends it at once and leaves
# nothing behind.
#   tools/supervise.sh COMMAND [ARG...]
# COMMAND runs in a session of its own, with no terminal: a hang-up, and a
# Ctrl-C, reach only this script. That matters under nohup: nohup only
# leaves SIGHUP ignored, and ninja, ctest (for its tests) and timeout (for
# its command) set it back, so a closed terminal's SIGHUP would stop them.
# Started with SIGHUP ignored, this script ignores it too and COMMAND runs
# on to its end. Otherwise SIGINT, SIGTERM or SIGHUP to this script ends
# COMMAND and all it started, then removes the scratch root, then says so
# and dies of the signal: SIGTERM goes to every process below this one
# at once (each smoke then ends what it started, its X server and weston
# among them); those still there after 6 s, or sooner once only processes
# that ignore SIGTERM are left (a check run under ignored signals), are
# killed. This script is their subreaper: a process whose parent is gone
# comes to it, not to init, so none escapes the count.
# Its words come after the deed, with SIGPIPE ignored: Ctrl-C ends a reader
# of its output too (| tee), a reader may be gone before (| head) or its
# terminal closed, and a word that cannot be written must stop nothing. A
# reader that holds its pipe full holds up only those last words.
# COMMAND finds the scratch root, a fresh folder that goes on any exit, in
# VEMI_SCRATCH_ROOT, and TMPDIR inside it, so that what a killed test or
# tool leaves in TMPDIR goes too; VEMI_SUPERVISOR holds this script's pid,
# COMMAND's parent, so that a script can tell it runs under this one.
# Whatever COMMAND leaves running when it ends is ended the same way.
# The status is COMMAND's.
set -euo pipefail
usage="usage: tools/supervise.sh COMMAND [ARG...]"
case ${1:-} in
    -h | --help) echo "$usage"; exit 0 ;;
    "") echo "$usage" >&2; exit 2 ;;
esac
# The subreaper setting holds across exec; perl, which every Debian has
# with git, makes the call. The mark says it is made.
if [ "${VEMI_SUPERVISOR:-}" != "subreaper $$" ]; then
    export VEMI_SUPERVISOR="subreaper $$"
    exec perl -e 'require "syscall.ph";
        syscall(&SYS_prctl, 36, 1, 0, 0, 0) == 0 or die "supervise: cannot become a subreaper: $!\n";
        exec @ARGV or die "supervise: cannot run $ARGV[0]: $!\n"' -- "$0" "$@"
fi
export VEMI_SUPERVISOR=$$
# The wall clock, naps and waits the smokes use; its messages in the
# command's name.
# shellcheck source=smoke-common.sh
source "$(dirname "$0")/smoke-common.sh"
smoke=$(basename -- "$1")

# Prints "PID IGNORES" for each process below this one, IGNORES 1 where it
# ignores SIGTERM; zombies and the lister itself (with the subshell of $( )
# that runs it, if any) left out.
below() {
    perl -e '
        my $root = shift;
        my %children;
        opendir(my $proc, "/proc") or die "supervise: cannot read /proc: $!\n";
        for my $pid (grep { /^\d+$/ } readdir $proc) {
            next if $pid == $$ || ($pid == getppid() && $pid != $root);
            open(my $f, "<", "/proc/$pid/stat") or next;
            my $stat = <$f> // next;
            # The name may hold spaces and parentheses: the fields follow
            # its last ")".
            $stat =~ /^.*\) (\S) (\d+)/s or next;
            push @{ $children{$2} }, $pid unless $1 eq "Z" || $1 eq "X";
        }
        my @todo = ($root);
        while (defined(my $parent = shift @todo)) {
            for my $pid (@{ $children{$parent} // [] }) {
                push @todo, $pid;
                my $ignores = 0;
                if (open(my $f, "<", "/proc/$pid/status")) {
                    while (<$f>) { $ignores = (hex($1) >> 14) & 1 if /^SigIgn:\s+([0-9a-f]+)/ }
                }
                print "$pid $ignores\n";
            }
        }' "$$"
}
# Succeeds once no process is left below this one but those that ignore
# SIGTERM; none_left, once none is. Called by until_holds.
# shellcheck disable=SC2317
only_ignoring_left() {
    local listed
    listed=$(below) || :
    ! grep -q ' 0$' <<<"$listed"
}
# shellcheck disable=SC2317
none_left() { [ -z "$(below)" ]; }
# SIGNAL: sends it to every process below this one; fails when there is
# none.
signal_all() {
    local listed pid pids=()
    listed=$(below) || :
    [ -n "$listed" ] || return 1
    while read -r pid _; do pids+=("$pid"); done <<<"$listed"
    kill -s "$1" "${pids[@]}" 2>/dev/null || :
}
# Ends every process below this one, as said above.
end_all() {
    signal_all TERM || return 0
    until_holds 6 "the processes below to end" only_ignoring_left || :
    # Killed ones' children come here in turn.
    for _ in 1 2 3 4 5; do
        signal_all KILL || return 0
        until_holds 1 "the processes below to end" none_left || :
    done
    say "processes still there after SIGKILL: $(below | tr '\n' ' ')"
}

# The traps come before anything is made, the scratch root's name before
# the folder: a stop in the first moment leaves nothing either. Ten random
# letters, as mktemp gives, not six: the checks take a smoke's scratch
# folder, vemi-NAME.XXXXXX, out of the messages they compare.
scratch_root=""
# shellcheck disable=SC2317  # called by the traps
on_signal() {
    trap '' INT TERM HUP
    clock
    local started=$now
    end_all
    [ -z "$scratch_root" ] || rm -rf "$scratch_root"
    clock
    say "got SIG$1: ended all it started in $(( (now - started) / 1000 )) ms"
    trap - "$1" EXIT
    kill -s "$1" "$$"
}
trap '[ -z "$scratch_root" ] || rm -rf "$scratch_root"' EXIT
# A trap set on a signal ignored at the start does nothing: under nohup,
# SIGHUP stays ignored.
trap 'on_signal INT' INT
trap 'on_signal TERM' TERM
trap 'on_signal HUP' HUP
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
    mkdir -m 700 -- "$scratch_root" 2>/dev/null && break
    scratch_root=""
done
if [ -z "$scratch_root" ]; then
    say "cannot make a scratch folder in $base"
    exit 1
fi
export VEMI_SCRATCH_ROOT=$scratch_root TMPDIR=$scratch_root/tmp
mkdir "$TMPDIR"
defaults=INT,TERM
[ "$pipe_ignored" -eq 1 ] || defaults+=,PIPE
# Started with &, COMMAND would ignore SIGINT; setsid makes no new process
# of its own here, so the pid is COMMAND's.
setsid env --default-signal="$defaults" "$@" &
status=0
wait "$!" || status=$?
left=$(below) || :
if [ -n "$left" ]; then
    end_all
    say "$(wc -l <<<"$left") process(es) were still running after it ended: ended them"
fi
exit "$status"
