#!/usr/bin/env bash
# The shell completion of orvalo-cli, as the build wrote it from the commands' declarations,
# against the program's own help, made from the same declarations: the bash completion is
# sourced and driven as bash drives it (COMP_WORDS, COMP_CWORD), and the zsh completion's
# tables are read as text (zsh need not be installed).
#
#   completion_test.bash ORVALO_CLI BASH_COMPLETION ZSH_COMPLETION
set -uo pipefail

# Absolute: the file checks run in a folder of their own.
cli=$(realpath "$1")
bash_completion=$(realpath "$2")
zsh_completion=$(realpath "$3")

failures=0
check() { # name expected actual
    if [[ "$2" == "$3" ]]; then
        echo "ok    $1"
    else
        echo "FAIL  $1"
        echo "      expected: $(echo "$2" | tr '\n' ' ')"
        echo "      offered:  $(echo "$3" | tr '\n' ' ')"
        failures=$((failures + 1))
    fi
}

# The commands "orvalo-cli --help" lists.
help_commands() {
    "$cli" --help | sed -n '/^Commands:/,/^$/p' | awk 'NR > 1 && NF { print $1 }' | sort
}
# The options "orvalo-cli <command> --help" lists: the name at the start of each entry,
# followed by "<VALUE>" when the option takes one.
help_options() {
    "$cli" "$1" --help | sed -n '/^Options:/,/^$/p' |
        sed -n -E 's/^ +(-[a-zA-Z], )?(--[a-z0-9-]+)( <[^>]*>)?.*/\2\3/p' | sort
}

# shellcheck source=/dev/null
source "$bash_completion"

# What <Tab> offers after the words given, the last one being the word under the cursor.
offered() {
    COMP_WORDS=(orvalo-cli "$@")
    COMP_CWORD=$#
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _orvalo_cli orvalo-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    if ((${#COMPREPLY[@]})); then
        printf '%s\n' "${COMPREPLY[@]}" | sort
    fi
}
lines() { printf '%s\n' "$@" | sort; }

commands=$(help_commands)
if [[ -z "$commands" ]]; then
    echo "FAIL  no commands in the output of $cli --help"
    exit 1
fi

# Each command's help, asked once.
declare -A help_of
for command in $commands; do
    help_of[$command]=$(help_options "$command")
done

check "commands" "$(lines $commands --help --version)" "$(offered '')"
check "commands starting with r" "$(lines read record)" "$(offered r)"
check "no options after an unknown command" "" "$(offered frobnicate --)"

for command in $commands; do
    options=${help_of[$command]}
    names=$(echo "$options" | sed 's/ .*//')
    check "$command: options" "$names" "$(offered "$command" --)"
    while read -r option value; do
        takes_value=no knows_value=no
        [[ -n $value ]] && takes_value=yes
        [[ -v "_orvalo_cli_values[$option]" ]] && knows_value=yes
        check "$command $option: takes a value" "$takes_value" "$knows_value"
    done <<<"$options"
done

# Ports: the demo beacon, the port found by asking, and devices of the machine, in either form
# of the option.
ports=$(offered read --port '')
check "ports: the demo beacon" "demo" "$(grep -x demo <<<"$ports")"
check "ports: the port where a beacon answers" "auto" "$(grep -x auto <<<"$ports")"
for port in $ports; do
    [[ $port == demo || $port == auto ]] && continue
    if [[ $port =~ ^/dev/tty(S|USB|ACM)[0-9]+$ && -e $port ]]; then
        echo "ok    ports: $port"
    else
        check "ports: a serial device of the machine" "/dev/tty..." "$port"
    fi
done
check "ports: --port d" "demo" "$(offered read --port d)"
check "ports: --port=" "$ports" "$(offered read --port =)"
check "ports: --port=de" "demo" "$(offered read --port = de)"

# Files: each option offers its own kind, and folders to go on into.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/sub"
touch "$work/a.qxy" "$work/B.QXY" "$work/my beacon.qxy" "$work/crew.txt" "$work/crew.csv" \
    "$work/record.pdf" "$work/notes.bin"
cd "$work" || exit 1
check "update FILE" "$(lines a.qxy B.QXY 'my beacon.qxy' sub)" "$(offered update --port demo '')"
check "dk-update FILE" "$(lines a.qxy B.QXY 'my beacon.qxy' sub)" "$(offered dk-update '')"
check "update FILE m" "my beacon.qxy" "$(offered update m)"
check "write --ships-file" "$(lines crew.txt sub)" "$(offered write --ships-file '')"
check "fleet --report" "$(lines crew.csv sub)" "$(offered fleet --report '')"
check "fleet --update" "$(lines a.qxy B.QXY 'my beacon.qxy' sub)" "$(offered fleet --update '')"
check "record --out" "$(lines record.pdf sub)" "$(offered record --out '')"
check "device-info --admin-password-file" \
    "$(lines a.qxy B.QXY 'my beacon.qxy' crew.txt crew.csv record.pdf notes.bin sub)" \
    "$(offered device-info --admin-password-file '')"
check "read takes no file" "" "$(offered read '')"
check "write --own is typed" "" "$(offered write --own '')"
check "update FILE in a folder" "sub/x.qxy" "$(touch sub/x.qxy sub/y.txt && offered update sub/)"

# zsh: the same tables, read from the completion's source.
zsh_table() { # name of an associative array: its lines "key 'value'"
    sed -n "/^ *$1=(/,/^ *)/p" "$zsh_completion" | sed -n -E "s/^ +([a-z-]+) +'(.*)'\$/\1 \2/p"
}
check "zsh: commands" "$commands" "$(zsh_table command_options | awk '{ print $1 }' | sort)"
check "zsh: command summaries" "$commands" "$(zsh_table command_summaries | awk '{ print $1 }' | sort)"
zsh_common=$(sed -n -E "s/^ *local common_options='(.*)'\$/\1/p" "$zsh_completion")
# "--port" -> "=" (takes a value) or "[" (a flag)
declare -A zsh_spec_kind
while read -r option spec; do
    zsh_spec_kind[$option]=${spec:0:1}
done < <(zsh_table option_specs)
declare -A zsh_listed
while read -r command listed; do
    zsh_listed[$command]=$listed
done < <(zsh_table command_options)
for command in $commands; do
    options=${help_of[$command]}
    check "zsh: $command: options" "$(echo "$options" | sed 's/ .*//')" \
        "$(lines $zsh_common ${zsh_listed[$command]:-})"
    while read -r option value; do
        expected="["
        [[ -n $value ]] && expected="="
        check "zsh: $command $option: takes a value" "$expected" "${zsh_spec_kind[$option]:-}"
    done <<<"$options"
done

if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all completion checks passed"
