#!/usr/bin/env bash
# The launcher hosts a table on the next free port when another program holds 60001: it says
# which, its server (with its turn clock) listens there, the person's client connects to it,
# and nobody is seated at the program that held 60001. With -p it takes the port it is given.
#   check_launcher_host.sh LAUNCHER PROGRAMS_DIR
set -uo pipefail
launcher=$1 programs=$2
failed=0
scratch=$(mktemp -d)
occupant=
# The occupant is waited for, so that the port is free again when this ends.
trap '[ -n "$occupant" ] && kill -INT $occupant 2>/dev/null && wait $occupant; rm -rf "$scratch"' EXIT

# The occupant of 60001: once its log says it waits for players, it listens there (a server
# of an earlier test that is still closing cannot stand in for it).
RUK_HEADLESS=1 "$programs/ruk_server" >/dev/null 2>"$scratch/occupant" &
occupant=$!
for _ in $(seq 300); do
    grep -q "Waiting for 4 players" "$scratch/occupant" && break
    kill -0 $occupant 2>/dev/null || break
    sleep 0.1
done
if ! grep -q "Waiting for 4 players" "$scratch/occupant"; then
    echo "The server that should hold 60001 does not listen:"
    cat "$scratch/occupant"
    exit 1
fi

# Hosts on a screen of its own until the person's client is connected to the table's port,
# notes the launcher's programs, then closes it. Arguments: what, the port expected, the
# launcher's arguments.
host() {
    local what=$1 port=$2
    shift 2
    mkdir -p "$scratch/$what"
    # shellcheck disable=SC2016
    xvfb-run -a env RUK_PROGRAMS="$programs" USER=tester XDG_STATE_HOME="$scratch/$what" \
        XDG_CONFIG_HOME="$scratch/$what" bash -c '
        "$1" --host "${@:4}" </dev/null 2>"$2/err" &
        launcher=$!
        # The client'"'"'s established connection (state 01) to the port on loopback.
        for _ in $(seq 200); do
            if grep -qiE " 0100007F:$3 01 " /proc/net/tcp; then
                : >"$2/connected"
                break
            fi
            sleep 0.1
        done
        ps --ppid $launcher -o args= | grep "/ruk_" >"$2/programs"
        kill -TERM $launcher
        wait $launcher' _ "$launcher" "$scratch/$what" "$(printf %04X "$port")" "$@"
    local expected
    expected=$(printf '%s\n' "$programs/ruk_client -ntester -p$port" "$programs/ruk_server -p$port" | sort)
    if [ "$(sort "$scratch/$what/programs")" != "$expected" ]; then
        echo "$what: the table was not the server and the person's client on port $port:"
        cat "$scratch/$what/programs" "$scratch/$what/err"
        failed=1
    fi
    if [ ! -e "$scratch/$what/connected" ]; then
        echo "$what: no connection to port $port"
        failed=1
    fi
}

host next-free 60002
said="TCP port 60001 is taken: this table is on port 60002."
if ! grep -qF "$said" "$scratch/next-free/err"; then
    echo "next-free: not \"$said\" on standard error:"
    cat "$scratch/next-free/err"
    failed=1
fi
host given 60005 -p 60005
if grep -q "taken" "$scratch/given/err"; then
    echo "given: a port was said to be taken:"
    cat "$scratch/given/err"
    failed=1
fi
if grep -q "join :" "$scratch/occupant"; then
    echo "players were seated at the program that held 60001:"
    cat "$scratch/occupant"
    failed=1
fi
exit $failed
