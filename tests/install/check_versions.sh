#!/usr/bin/env bash
# One version everywhere: the launcher run from the source tree (scripts/table), the one the
# build makes and the installed one, and the three programs, built and installed, all print
# the build's version.
#   check_versions.sh VERSION SOURCE_DIR BUILD_DIR INSTALLED_BINDIR
set -uo pipefail
version=$1 source=$2 build=$3 installed=$4
failed=0

# expect WHAT LINE COMMAND...: the case passes when the command prints just that line and
# ends with status 0.
expect() {
    local what=$1 line=$2 out status
    shift 2
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$@" 2>&1)
    status=$?
    if [ $status != 0 ] || [ "$out" != "$line" ]; then
        echo "$what: status $status, printed \"$out\", wanted \"$line\""
        failed=1
    fi
}

expect "scripts/table" "ruk $version" env RUK_BUILD="$build" "$source/scripts/table" --version
expect "the launcher in the build tree" "ruk $version" "$build/ruk" --version
expect "the installed launcher" "ruk $version" env -u RUK_PROGRAMS "$installed/ruk" --version
for program in ruk_server ruk_client ruk_client_ai; do
    expect "$program in the build tree" "$program $version" "$build/$program" --version
    expect "the installed $program" "$program $version" "$installed/$program" --version
done
exit $failed
