#!/usr/bin/env bash
# Checks the shell scripts (test.sh, play.sh, .ci/run, tools/*.sh): no
# finding under shellcheck (with the files they source; tools/.shellcheckrc),
# and no pipeline into a reader that may quit before its writer is done
# (tools/early-readers.pl: grep -q, -m, -l or -L, head, sed with q, awk with
# an exit before its END, read, a while loop left by break, exit or return,
# also in a subshell or a group and behind the wrappers it names; its own
# comment says which spellings it knows). Under pipefail the writer then dies
# of SIGPIPE, the pipeline fails, and a check built on it reads a failure:
# `ldd GAME | grep -q libSDL` said "no SDL" of a game that links it in one
# run of six. Read the whole answer into a variable first, or let a reader
# that reads it all (grep -c, sed -n 1p) pick the lines.
set -euo pipefail
case ${1:-} in -h | --help) echo "usage: tools/check-scripts.sh"; exit 0 ;; esac
cd "$(dirname "$0")/.."
scripts=(test.sh play.sh .ci/run tools/*.sh)
shellcheck "${scripts[@]}"
status=0
early=$(tools/early-readers.pl "${scripts[@]}") || status=$?
if [ "$status" -eq 2 ]; then
    echo "check-scripts: tools/early-readers.pl could not read a script (see above)" >&2
    exit 1
elif [ "$status" -ne 0 ]; then
    [ -z "$early" ] || echo "$early" >&2
    echo "check-scripts: a pipeline into a reader that quits early (see above): under pipefail its writer may die of SIGPIPE and the check read a failure" >&2
    exit 1
fi
echo "check-scripts: ok"
