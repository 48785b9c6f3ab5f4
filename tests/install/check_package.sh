#!/usr/bin/env bash
# Builds the Debian package of the build tree with CPack into OUT and checks it: the
# libraries' packages that dpkg-shlibdeps found in the programs, the font package, the
# section, and exactly the expected files under /usr.
#   check_package.sh BUILD_DIR OUT EXPECTED_FILES
set -euo pipefail
build=$1 out=$2 expected=$3

rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
debs=("$out"/*.deb)
[ ${#debs[@]} = 1 ] || { echo "Not one package: ${debs[*]}"; exit 1; }
deb=${debs[0]}
dpkg-deb --info "$deb"

failed=0
# The package names alone, without their versions.
depends=$(dpkg-deb --field "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
# Only the font is named in the build files: dpkg-shlibdeps must have found the libraries.
for needed in libc6 libstdc++6 libsdl2-2.0-0 libcairo2 fonts-dejavu-core; do
    grep -qxF "$needed" <<<"$depends" || { echo "Depends lacks $needed"; failed=1; }
done
[ "$(dpkg-deb --field "$deb" Section)" = games ] || { echo "Not in section games"; failed=1; }
[ -n "$(dpkg-deb --field "$deb" Maintainer)" ] || { echo "No maintainer"; failed=1; }

if ! diff -u <(sort "$expected") \
        <(dpkg-deb --contents "$deb" | awk '{ print $6 }' | grep -v '/$' | sed 's|^\./usr/||' |
          sort); then
    echo "The package's files (+) differ from the expected ones (-)."
    failed=1
fi
exit $failed
