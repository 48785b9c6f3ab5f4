#!/usr/bin/env bash
# The launcher refuses, in a sentence and with status 1, a table it cannot open: when another
# program listens on the game port, and when its programs are not where it looks.
#   check_launcher_refusals.sh LAUNCHER PROGRAMS_DIR
set -uo pipefail
launcher=$1 programs=$2
failed=0

# Runs the launcher with no display; the case passes when it ends with status 1 and says
# the sentence.
expect_refusal() {
    local what=$1 sentence=$2 out status
    shift 2
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY RUK_SNOOZE_DIVISOR=100 "$@" "$launcher" 2>&1)
    status=$?
    if [ $status != 1 ] || ! grep -qF "$sentence" <<<"$out"; then
        echo "$what: status $status, and not \"$sentence\" in what it wrote:"
        echo "$out"
        failed=1
    fi
}

# Another server holds the port.
RUK_HEADLESS=1 "$programs/ruk_server" >/dev/null 2>&1 &
occupant=$!
for _ in $(seq 100); do
    grep -qi ":EA61 00000000:0000 0A" /proc/net/tcp /proc/net/tcp6 2>/dev/null && break
    sleep 0.1
done
expect_refusal "port taken" "The server cannot listen on TCP port 60001" RUK_PROGRAMS="$programs"
kill -INT $occupant
wait $occupant

empty=$(mktemp -d)
expect_refusal "no programs" "There is no ruk_server in $empty" RUK_PROGRAMS="$empty"
rmdir "$empty"
exit $failed
