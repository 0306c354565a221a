# bash completion for orvalo-cli                                        -*- shell-script -*-
#
# Completes the commands, each command's options, the machine's serial ports (and the built-in
# demo beacon) after --port, and files of the kind an option reads or writes. Installed as
# share/bash-completion/completions/orvalo-cli, which bash-completion loads on the first <Tab>
# after "orvalo-cli"; it needs nothing of bash-completion's own helpers.
#
# dist/tests/completion_test.bash holds these tables to "orvalo-cli <command> --help": a new
# option goes into the line of each command that takes it, and into _orvalo_cli_values when it
# takes a value. The tables are global (-g) because bash-completion sources this file from
# inside a function.

# The options of each command, besides those every command takes.
declare -gA _orvalo_cli_command_options=(
    [ports]='--probe'
    [read]='--port --json'
    [write]='--port --json --own --ship --ships-file --clear-ships --force'
    [update]='--port --json'
    [dk-update]='--port --json'
    [device-info]='--port --json --admin-password-file'
    [config-write]='--port --json --admin-password-file --hw-rev --serial --model --date'
    [fleet]='--port --ships-file --report --update --count --force'
    [record]='--port --out --technician --device-info --admin-password-file'
    [history]='--mmsi --serial --firmware --since --json --csv'
)
declare -g _orvalo_cli_common_options='--help --verbose --timeout --database --lang'

# The options that take a value, and what the value is: "port", "file" (any file),
# "file:EXT" (a file ending in .EXT, in either letter case), "lang" (a language code) or ""
# (typed by hand).
declare -gA _orvalo_cli_values=(
    [--port]=port
    [--timeout]=''
    [--lang]=lang
    [--own]=''
    [--ship]=''
    [--ships-file]=file:txt
    [--admin-password-file]=file
    [--hw-rev]=''
    [--serial]=''
    [--model]=''
    [--date]=''
    [--report]=file:csv
    [--update]=file:qxy
    [--count]=''
    [--out]=file:pdf
    [--technician]=''
    [--database]=''
    [--mmsi]=''
    [--firmware]=''
    [--since]=''
)

# The file a command takes as its argument.
declare -gA _orvalo_cli_command_files=(
    [update]=qxy
    [dk-update]=qxy
)

# Ports that are no device of the machine: the built-in demo beacon.
declare -g _orvalo_cli_named_ports='demo auto'

# The machine's serial ports: on-board ones (ttyS), USB serial adapters (ttyUSB) and USB
# devices of the communications class (ttyACM).
_orvalo_cli_ports()
{
    local device ports=($_orvalo_cli_named_ports)
    for device in /dev/ttyS* /dev/ttyUSB* /dev/ttyACM*; do
        [[ -e $device ]] && ports+=("$device")
    done
    COMPREPLY=($(compgen -W "${ports[*]}" -- "$1"))
}

# Folders, and files ending in .$1 (any letter case; every file when $1 is empty).
_orvalo_cli_files()
{
    local extension=$1 word=$2 pattern='' letter index
    for ((index = 0; index < ${#extension}; index++)); do
        letter=${extension:index:1}
        pattern+="[${letter,,}${letter^^}]"
    done
    # Names may hold blanks: one per line, and bash quotes them as file names.
    local IFS=$'\n'
    compopt -o filenames 2>/dev/null
    if [[ -z $extension ]]; then
        COMPREPLY=($(compgen -f -- "$word"))
    else
        COMPREPLY=($(compgen -d -- "$word") $(compgen -f -X "!*.$pattern" -- "$word"))
    fi
}

_orvalo_cli()
{
    local word=${COMP_WORDS[COMP_CWORD]}
    local previous=${COMP_WORDS[COMP_CWORD - 1]:-}
    COMPREPLY=()

    if ((COMP_CWORD == 1)); then
        COMPREPLY=($(compgen -W "${!_orvalo_cli_command_options[*]} --help --version" -- "$word"))
        return
    fi
    local command=${COMP_WORDS[1]}
    [[ -v "_orvalo_cli_command_options[$command]" ]] || return

    # bash splits "--port=demo" at the "=": the option is the word before it.
    local option=$previous
    if [[ $word == = ]]; then
        word=''
    elif [[ $previous == = ]]; then
        option=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    if [[ $option == --* && -v "_orvalo_cli_values[$option]" ]]; then
        local value=${_orvalo_cli_values[$option]}
        case $value in
        port) _orvalo_cli_ports "$word" ;;
        file) _orvalo_cli_files '' "$word" ;;
        file:*) _orvalo_cli_files "${value#file:}" "$word" ;;
        lang) COMPREPLY=($(compgen -W 'de da nb en' -- "$word")) ;;
        esac
        return
    fi

    if [[ $word == -* ]]; then
        COMPREPLY=($(compgen -W "$_orvalo_cli_common_options ${_orvalo_cli_command_options[$command]}" -- "$word"))
        return
    fi
    if [[ -v "_orvalo_cli_command_files[$command]" ]]; then
        _orvalo_cli_files "${_orvalo_cli_command_files[$command]}" "$word"
    fi
}

complete -F _orvalo_cli orvalo-cli
