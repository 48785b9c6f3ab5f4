#!/usr/bin/env bash
# A program answers --help and --version in the GNU way: on standard output, nothing on
# standard error, status 0; --help starts with "Usage: NAME", --version is "NAME VERSION".
# An option after another argument counts the same. The program must not start anything:
# with no display and the game port closed, it would otherwise wait or fail.
#   check_gnu_options.sh PROGRAM NAME VERSION
set -uo pipefail
program=$1 name=$2 version=$3
failed=0

# The case passes when the first line of the output matches the pattern.
check() {
    local what=$1 first=$2 out err status
    shift 2
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$program" "$@" 2>"$scratch")
    status=$?
    err=$(cat "$scratch")
    # shellcheck disable=SC2053
    if [ $status != 0 ] || [ -n "$err" ] || [[ $(head -n 1 <<<"$out") != $first ]]; then
        echo "$name $what: status $status, first line \"$(head -n 1 <<<"$out")\"," \
             "wanted \"$first\"; standard error: $err"
        failed=1
    fi
}

scratch=$(mktemp)
usage="Usage: $name?( *)"
shopt -s extglob
check "--help" "$usage" --help
check "--help after -nx" "$usage" -nx --help
check "--version" "$name $version" --version
if [ "$(timeout 10 "$program" --help | grep -c -- '--version')" != 1 ]; then
    echo "$name --help does not name --version"
    failed=1
fi
rm -f "$scratch"
exit $failed
