#!/usr/bin/env bash
# Installs the build tree into an empty DESTDIR under the prefix /usr, as the package does,
# and checks what lands there: exactly the expected files, the programs executable, each
# icon as large as its folder says, the manual pages whole, and the metainfo, desktop entry
# and icon agreeing with each other.
#   check_install.sh BUILD_DIR DESTDIR EXPECTED_FILES
set -euo pipefail
build=$1 destdir=$2 expected=$3

rm -rf "$destdir"
DESTDIR="$destdir" cmake --install "$build" --prefix /usr >/dev/null

if ! diff -u <(sort "$expected") <(cd "$destdir/usr" && find . -type f -o -type l | cut -c3- | sort)
then
    echo "The installed files (+) differ from the expected ones (-)."
    exit 1
fi
cd "$destdir/usr"
failed=0
for program in $(grep -E '/ruk(_[a-z_]+)?$' "$expected"); do
    [ -x "$program" ] || { echo "$program is not executable"; failed=1; }
done
# A PNG's width and height are the big-endian words at bytes 16 and 20.
for png in $(grep -E '/[0-9]+x[0-9]+/apps/.*\.png$' "$expected"); do
    size=$(basename "$(dirname "$(dirname "$png")")")
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
    [ "${width}x${height}" = "$size" ] || { echo "$png is ${width}x${height}"; failed=1; }
done
for page in $(grep -E '\.gz$' "$expected"); do
    gzip -t "$page" || { echo "$page is not whole"; failed=1; }
done
appstreamcli validate-tree --no-net --strict "$destdir" || failed=1
exit $failed
