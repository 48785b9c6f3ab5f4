#!/usr/bin/env bash
# The launcher refuses, in a sentence and with status 1, a table it cannot open: when another
# program listens on the game port (before it starts a server of its own, so that no client
# of its is seated at that program), when its programs are not where it looks, and a table to
# host without a display. Started
# with a display and no terminal, as from the desktop's menu, it shows the sentence in a box
# too and ends once the box is answered.
#   check_launcher_refusals.sh LAUNCHER PROGRAMS_DIR
set -uo pipefail
launcher=$1 programs=$2
failed=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs the launcher with no display, with the settings (NAME=value) and then the launcher's
# own arguments after "--"; the case passes when it ends with status 1 and says the sentence.
expect_refusal() {
    local what=$1 sentence=$2 out status settings=() args=()
    shift 2
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        settings+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift && args=("$@")
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY RUK_SNOOZE_DIVISOR=100 "${settings[@]}" \
          "$launcher" "${args[@]}" 2>&1)
    status=$?
    if [ $status != 1 ] || ! grep -qF "$sentence" <<<"$out"; then
        echo "$what: status $status, and not \"$sentence\" in what it wrote:"
        echo "$out"
        failed=1
    fi
}

# Runs the launcher on a screen of its own with standard error going to a file, as from the
# menu; the case passes when a box titled "ruk" comes up, the launcher waits for it, and ends
# with status 1 once Enter answers it, having said the sentence on standard error too.
expect_box() {
    local what=$1 sentence=$2
    shift 2
    # shellcheck disable=SC2016
    if ! xvfb-run -a env "$@" bash -c '
        "$1" </dev/null 2>"$2/err" &
        launcher=$!
        box=$(timeout 10 xdotool search --sync --name "^ruk\$" | head -n 1)
        [ -n "$box" ] || { echo "no box"; kill $launcher; exit 1; }
        kill -0 $launcher 2>/dev/null || { echo "the launcher did not wait for its box"; exit 1; }
        xdotool key --window "$box" Return 2>/dev/null
        wait $launcher
        status=$?
        [ $status = 1 ] || { echo "status $status"; exit 1; }' _ "$launcher" "$scratch"; then
        echo "$what: the box failed"
        failed=1
    elif ! grep -qF "$sentence" "$scratch/err"; then
        echo "$what: not \"$sentence\" on standard error:"
        cat "$scratch/err"
        failed=1
    fi
}

# Another server holds the port.
RUK_HEADLESS=1 "$programs/ruk_server" >/dev/null 2>"$scratch/occupant" &
occupant=$!
for _ in $(seq 100); do
    grep -qiE ":EA61 0+:0000 0A" /proc/net/tcp /proc/net/tcp6 2>/dev/null && break
    sleep 0.1
done
taken="The server cannot listen on TCP port 60001: another program holds it"
expect_refusal "port taken" "$taken" RUK_PROGRAMS="$programs"
expect_box "port taken, from the menu" "$taken" RUK_PROGRAMS="$programs"
# Refused before anything started: nobody was seated at the other table.
if grep -q "join :" "$scratch/occupant"; then
    echo "port taken: the launcher seated players at the program that held the port:"
    cat "$scratch/occupant"
    failed=1
fi
kill -INT $occupant
wait $occupant

expect_refusal "hosting without a display" "Hosting a table needs a display" \
    RUK_PROGRAMS="$programs" -- --host

empty=$scratch/empty
mkdir "$empty"
expect_refusal "no programs" "There is no ruk_server in $empty" RUK_PROGRAMS="$empty"
# The box alone is there, as it might be when an install went wrong.
ln -s "$programs/ruk_alert" "$empty/ruk_alert"
expect_box "no programs, from the menu" "There is no ruk_server in $empty" RUK_PROGRAMS="$empty"
exit $failed
