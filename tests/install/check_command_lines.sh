#!/usr/bin/env bash
# The four programs read their command lines as people type them: a value in its option's
# argument or in the next one; an argument that is no option, or an option without its value,
# refused with a sentence that names it and the usage line, and status 2; a value the option
# does not take refused with its own sentence. Every case here is refused before anything
# starts, so none of them needs a display or a server.
#   check_command_lines.sh SERVER CLIENT CLIENT_AI LAUNCHER PROGRAMS_DIR
set -uo pipefail
server=$1 client=$2 client_ai=$3 launcher=$4 programs=$5
failed=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# expect WHAT ERR PROGRAM ARGS...: the case passes when the program ends with status 2,
# nothing on standard output and exactly ERR on standard error.
expect() {
    local what=$1 err=$2 out status
    shift 2
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY RUK_PROGRAMS="$programs" timeout 10 "$@" \
          2>"$scratch/err")
    status=$?
    if [ $status != 2 ] || [ -n "$out" ] || [ "$(cat "$scratch/err")" != "$err" ]; then
        echo "$what: status $status; standard output \"$out\"; standard error:"
        cat "$scratch/err"
        echo "wanted status 2 and:"
        echo "$err"
        failed=1
    fi
}

nolevel='There is no level "worst": the levels are random, good or best.'
for program in ruk_server ruk_client ruk_client_ai ruk; do
    case $program in
    ruk_server)
        run=$server usage="Usage: ruk_server [-t SECONDS] [-l LEVEL] [-p PORT] [-c SECONDS] [-r RULES] [-m POINTS] [--standings] [-P PASSWORD]"
        missing=-t apart=(-t 30 -l good)
        ;;
    ruk_client)
        run=$client usage="Usage: ruk_client [-n NAME] [-s HOST] [-p PORT] [-P PASSWORD] [-j] [--marks]"
        missing=-n apart=(-n hero -s gamebox -j --marks)
        ;;
    ruk_client_ai)
        run=$client_ai usage="Usage: ruk_client_ai [-n NAME] [-s HOST] [-p PORT] [-P PASSWORD] [-l LEVEL]"
        missing=-l apart=(-n bot2 -s gamebox -l good)
        ;;
    ruk)
        run=$launcher usage="Usage: ruk [--host] [-l LEVEL] [-p PORT]"
        missing=-l apart=(-l good --host)
        ;;
    esac
    expect "$program --bogus" $'There is no option "--bogus".\n'"$usage" "$run" --bogus
    expect "$program bogus" $'There is no option "bogus".\n'"$usage" "$run" bogus
    expect "$program -x" $'There is no option "-x".\n'"$usage" "$run" -x
    expect "$program $missing at the end" "The option $missing needs a value."$'\n'"$usage" \
        "$run" "$missing"
    expect "$program $missing before an option" \
        "The option $missing needs a value."$'\n'"$usage" "$run" "$missing" --bogus
    # The values apart are taken as values: only the argument after them is refused.
    expect "$program ${apart[*]} then --bogus" $'There is no option "--bogus".\n'"$usage" \
        "$run" "${apart[@]}" --bogus
done
expect "ruk_server -t soon" 'The grace time "soon" is not a number of seconds from 0 to 86400.' \
    "$server" -t soon
expect "ruk_server -r two-draw" \
    'The table rule "two-draw" is not one of hand=N (5 to 10 cards), no-stack and one-draw.' \
    "$server" -r two-draw
expect "ruk_server -rhand=4" 'The hand size "4" is not a number of cards from 5 to 10.' \
    "$server" -rhand=4
expect "ruk_server -m many" 'The match points "many" are not a number from 1 to 10000.' \
    "$server" -m many
for run in "$server" "$client_ai" "$launcher"; do
    expect "$(basename "$run") -l worst" "$nolevel" "$run" -l worst
    expect "$(basename "$run") -lworst" "$nolevel" "$run" -lworst
done
expect "ruk_client_ai -nbot -lgood -lworst" "$nolevel" "$client_ai" -nbot -lgood -lworst
expect "ruk_server -c soon" 'The turn clock "soon" is not a number of seconds from 0 to 86400.' \
    "$server" -c soon
for run in "$server" "$client" "$client_ai" "$launcher"; do
    for port in 0 65536 gamebox 6e4; do
        expect "$(basename "$run") -p $port" "The port \"$port\" is not a number from 1 to 65535." \
            "$run" -p "$port"
    done
    expect "$(basename "$run") -p at the end" $'The option -p needs a value.\nUsage: '"$(
        "$run" --help | head -n 1 | sed 's/^Usage: //')" "$run" -p
done
exit $failed
