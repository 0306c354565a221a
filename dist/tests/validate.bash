#!/usr/bin/env bash
# The AppStream metadata, the desktop entry, the update file's type and the manual pages as
# Debian's checkers see them: appstreamcli (offline), desktop-file-validate, shared-mime-info's
# update-mime-database, and the manual page warnings of man and groff that lintian reports. Any
# complaint fails; a checker that is not installed skips the test (exit code 77), as on a
# developer's machine without them.
#
#   validate.bash METAINFO DESKTOP_ENTRY MIME_PACKAGE MANUAL_PAGE...
set -uo pipefail

metainfo=$1
desktop_entry=$2
mime_package=$3
shift 3

missing=()
for tool in appstreamcli desktop-file-validate update-mime-database man groff; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
    echo "skipped: not installed: ${missing[*]} (scripts/common.sh installs them)"
    exit 77
fi

failures=0
# check NAME COMMAND...: passes when the command succeeds and prints nothing but the lines
# given in $quiet_lines.
check() {
    local name=$1 output status
    shift
    output=$("$@" 2>&1)
    status=$?
    output=$(grep -v -E "${quiet_lines:-^$}" <<<"$output")
    if ((status == 0)) && [[ -z $output ]]; then
        echo "ok    $name"
    else
        echo "FAIL  $name (exit code $status)"
        echo "$output" | sed 's/^/      /'
        failures=$((failures + 1))
    fi
}

# appstreamcli says that it passed; infos (I:) and pedantic notes (P:) do not fail.
quiet_lines='^(✔ )?Validation was successful|^[IP]: ' \
    check "appstreamcli validate $metainfo" appstreamcli validate --no-net "$metainfo"
check "desktop-file-validate $desktop_entry" desktop-file-validate "$desktop_entry"

# The type of update files: the desktop's database made from the package alone, and every type
# the desktop entry opens is there with the files it is known by.
mime_types() {
    local data status=0 type
    data=$(mktemp -d)
    mkdir -p "$data/mime/packages"
    cp "$mime_package" "$data/mime/packages/"
    XDG_DATA_HOME="$data" XDG_DATA_DIRS="$data" update-mime-database "$data/mime"
    for type in $(sed -n 's/^MimeType=//p' "$desktop_entry" | tr ';' ' '); do
        grep -qx "[0-9]*:$type:\*\.qxy" "$data/mime/globs2" || {
            echo "$type: not defined for *.qxy in $mime_package"
            status=1
        }
    done
    rm -rf "$data"
    return "$status"
}
check "update-mime-database $mime_package" mime_types
# What lintian runs on a manual page: the warnings only, the page itself is not wanted.
man_warnings() {
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" >/dev/null
}
for page in "$@"; do
    check "man --warnings $page" man_warnings "$page"
    check "groff -wall $page" groff -wall -z -man "$page"
done

if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
