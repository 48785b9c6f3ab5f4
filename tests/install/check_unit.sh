#!/usr/bin/env bash
# The dedicated server's systemd unit as installed: systemd-analyze verify accepts it without a
# word, the server it starts is installed where it says, it takes its port from the instance
# name, runs without privileges and keeps its state in a folder systemd makes for it,
# systemd-analyze security rates its exposure 1.0 or better, and nothing enables it.
#   check_unit.sh DESTDIR
set -uo pipefail
tree=$1
unit=$tree/usr/lib/systemd/system/ruk-server@.service
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

[ -f "$unit" ] || { echo "No unit at $unit"; exit 1; }
start=$(sed -n 's/^ExecStart=//p' "$unit")
server=${start%% *}
[ -x "$tree$server" ] || { echo "ExecStart names $server, which is not installed"; failed=1; }
[ "${start#* }" = "-p %i" ] || { echo "ExecStart does not take the instance's port: $start"; failed=1; }
for setting in DynamicUser=yes ProtectSystem=strict ProtectHome=yes NoNewPrivileges=yes \
               CapabilityBoundingSet= Environment=RUK_HEADLESS=1 StateDirectory=ruk; do
    grep -qxF "$setting" "$unit" || { echo "The unit lacks $setting"; failed=1; }
done
if [ -n "$(find "$tree" -path '*.wants/*')" ]; then
    echo "The install enables a unit:"
    find "$tree" -path '*.wants/*'
    failed=1
fi

# Verified as the instance for port 60002, the server taken from the installed tree. The
# manual page is not looked up: it is in the tree, not where man looks.
sed "s|^ExecStart=$server|ExecStart=$tree$server|" "$unit" >"$scratch/ruk-server@60002.service"
said=$(systemd-analyze verify --man=no "$scratch/ruk-server@60002.service" 2>&1)
status=$?
if [ $status != 0 ] || [ -n "$said" ]; then
    echo "systemd-analyze verify: status $status"
    echo "$said"
    failed=1
fi

# The exposure as systemd rates it, 0.0 (none) to 10.0; the threshold is in tenths.
rated=$(systemd-analyze security --offline=yes --no-pager --threshold=10 \
    "$scratch/ruk-server@60002.service" 2>&1)
status=$?
level=$(sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\).*/\1/p' <<<"$rated")
if [ $status != 0 ] || [ -z "$level" ]; then
    echo "systemd-analyze security rates the unit ${level:-(no figure)}, above 1.0:"
    grep -F "✗" <<<"$rated"
    failed=1
fi
exit $failed
