#!/usr/bin/env bash
# How many tables one host holds. For each count N: N dedicated tables (a server on a port of
# its own, from 60002 up, and four computer players at LEVEL), and beside them a measured table
# on 60001 whose four raw players answer each table state at once (server_bench latency
# instant): the time from a move to the table state that answers it, in milliseconds and in
# the server's passes of 10 ms. Then the resident memory of one table: its server, and its
# server with its four players. Run it in a network namespace of its own, port 60001 free.
#   bench/tables.sh BUILD_DIR "COUNTS" [LEVEL] [MOVES]
#   e.g. bench/tables.sh build "0 4 8 16 32" random 300
set -uo pipefail
build=$(readlink -f "$1")
counts=$2 level=${3:-random} moves=${4:-300}
work=$(mktemp -d)
pids=()
servers=()

stop_tables() {
    local pid
    for pid in "${servers[@]}"; do
        kill -INT "$pid" 2>/dev/null  # its quit block ends its computer players
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null
    done
    pids=() servers=()
}
trap 'stop_tables; rm -rf "$work"' EXIT

rss_kb() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0
}

for n in $counts; do
    for ((k = 0; k < n; k++)); do
        port=$((60002 + k))
        RUK_HEADLESS=1 "$build/ruk_server" "-p$port" 2>"$work/server$k.log" >/dev/null &
        servers+=("$!") pids+=("$!")
        until grep -q "Waiting for 4 players" "$work/server$k.log" 2>/dev/null; do sleep 0.05; done
        for j in 1 2 3 4; do
            RUK_HEADLESS=1 "$build/ruk_client_ai" "-nbot$j" "-p$port" "-l$level" \
                >/dev/null 2>&1 &
            pids+=("$!")
        done
    done
    for ((k = 0; k < n; k++)); do
        until grep -q "Game start" "$work/server$k.log"; do sleep 0.1; done
    done
    measured=$("$build/server_bench" latency "$moves" instant)
    median=$(sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' <<<"$measured")
    server_kb=0 table_kb=0
    if [ "$n" -gt 0 ]; then
        # The first table: its server, then its four players, which were started right after.
        first=${servers[0]}
        server_kb=$(rss_kb "$first")
        table_kb=$server_kb
        for pid in "${pids[@]:1:4}"; do
            table_kb=$((table_kb + $(rss_kb "$pid")))
        done
    fi
    printf 'tables %3d (+1 measured): %s; median %.1f passes; memory of a table %d kB (server %d kB)\n' \
        "$n" "$measured" "$(awk -v m="$median" 'BEGIN { print m / 10 }')" "$table_kb" "$server_kb"
    stop_tables
done
