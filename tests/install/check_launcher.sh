#!/usr/bin/env bash
# Runs an installed ruk with no display, at a hundred times the programs' speed: the table
# must be made of the programs beside it (the server and four computer players), reach
# "Game over", and end with status 0.
#   check_launcher.sh BINDIR
set -uo pipefail
bindir=$(readlink -f "$1")
out=$(mktemp)
trap 'rm -f "$out"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY -u RUK_PROGRAMS RUK_SNOOZE_DIVISOR=100 \
    "$bindir/ruk" >"$out" 2>&1 &
launcher=$!
# Once the fourth player is seated, the launcher's children are the whole table.
for _ in $(seq 600); do
    grep -q "join : player 4" "$out" && break
    kill -0 "$launcher" 2>/dev/null || break
    sleep 0.05
done
table=$(ps --ppid "$launcher" -o args= | grep -E '/ruk_(server|client_ai)( |$)' | sort || true)
wait "$launcher"
status=$?

failed=0
# The table against computer players has no turn clock.
expected=("$bindir/ruk_server -p60001 -c0")
for k in 1 2 3 4; do
    expected+=("$bindir/ruk_client_ai -nraver$k -p60001")
done
if [ "$table" != "$(printf '%s\n' "${expected[@]}" | sort)" ]; then
    echo "The table was not the server and four computer players from $bindir:"
    echo "$table"
    failed=1
fi
grep -q "Game over" "$out" || { echo "No \"Game over\"."; failed=1; }
[ $status = 0 ] || { echo "ruk ended with status $status."; failed=1; }
if [ $failed = 1 ]; then
    echo "What ruk wrote:"
    cat "$out"
fi
exit $failed
