#!/usr/bin/env bash
# The computer player and the table launcher refuse a level they do not know, in a sentence
# and with status 2, before anything starts.
#   check_unknown_level.sh CLIENT_AI LAUNCHER PROGRAMS_DIR
set -uo pipefail
client_ai=$1 launcher=$2 programs=$3
failed=0
sentence='There is no level "worst": the levels are random, good or best.'
for command in "$client_ai -lworst" "$client_ai -nbot -lgood -lworst" "$launcher -lworst"; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY RUK_PROGRAMS="$programs" $command 2>&1)
    status=$?
    if [ $status != 2 ] || [ "$out" != "$sentence" ]; then
        echo "$command: status $status, and it wrote:"
        echo "$out"
        failed=1
    fi
done
exit $failed
