#!/usr/bin/env bash
# The Windows installer under Wine, as a technician uses it:
#   - per user without administrator rights (/CurrentUser) and for everybody (the default),
#     both silent (/S): the programs with their DLLs and plugins, the Start-menu entries, the
#     uninstall entry, .qxy files opened by the tool, the version on the programs;
#   - the installed programs start: orvalo-cli.exe prints its version and reads the demo
#     beacon, orvalo.exe shows its main window on the virtual display;
#   - the silent uninstaller removes all of that and leaves the technician's settings and
#     service history alone.
#
#   installer.bash <orvalo-setup-X-x64.exe> <version>
#
# Needs WINEPREFIX (a prefix made with wineboot) and a display (xvfb-run).
set -euo pipefail

installer="$1"
version="$2"
wine="${ORVALO_WINE:-/usr/lib/wine/wine64}"
wineserver="$(dirname "$wine")/wineserver"
: "${WINEPREFIX:?WINEPREFIX names no Wine prefix}"
export WINEDEBUG=-all

failures=0
check() {
    local what="$1"
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what"
        failures=$((failures + 1))
    fi
}
registry_has() {
    "$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | grep -qF -- "$3"
}
registry_key_missing() {
    ! "$wine" reg query "$1" >/dev/null 2>&1
}
path_lacks_tool() {
    ! "$wine" reg query 'HKCU\Environment' /v Path 2>/dev/null | grep -qiF 'Orvalo Service Tool'
}
# The version information Explorer shows: UTF-16 strings in the program's resources.
# (Read whole first: grep -q would leave strings writing into a closed pipe, which pipefail
# counts as a failure.)
has_version_info() {
    local text
    text="$(strings -el "$1")"
    grep -qx 'Orvalo Service Tool' <<<"$text" && grep -qx "$version" <<<"$text"
}
drive_c="$WINEPREFIX/drive_c"
user_name="$(ls "$drive_c/users" | grep -v -x -e Public -e 'Jørgen' | head -n 1)"
appdata="$drive_c/users/$user_name/AppData/Roaming"
local_appdata="$drive_c/users/$user_name/AppData/Local"

# Installs with the given mode, checks what it put where, uninstalls and checks again.
# install_and_remove <mode> <folder> <registry root> <start menu folder> [/CLIPATH]
install_and_remove() {
    local mode="$1" folder="$2" root="$3" start_menu="$4" on_path="${5:-}"
    local uninstall_key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OrvaloServiceTool"
    echo "== installer $mode"
    "$wine" "$installer" /S "/$mode" $on_path || { echo "FAILED: the installer ended with $?"; failures=$((failures + 1)); return; }
    "$wineserver" -w

    local file
    for file in orvalo.exe orvalo-cli.exe uninstall.exe LICENSE.txt Qt6Core.dll Qt6Widgets.dll \
        Qt6Sql.dll libpq.dll libstdc++-6.dll platforms/qwindows.dll sqldrivers/qsqlite.dll \
        sqldrivers/qsqlpsql.dll; do
        check "$mode: $file installed" test -f "$folder/$file"
    done
    check "$mode: uninstall entry with the version" registry_has "$uninstall_key" DisplayVersion "$version"
    check "$mode: .qxy files open the update window" registry_has \
        "$root\\Software\\Classes\\Orvalo.UpdateFile\\shell\\open\\command" "" 'orvalo.exe" "%1"'
    check "$mode: .qxy is an Orvalo update file" registry_has "$root\\Software\\Classes\\.qxy" "" Orvalo.UpdateFile
    check "$mode: Start-menu entry of the tool" test -f "$start_menu/Orvalo Service Tool/Orvalo Service Tool.lnk"
    check "$mode: Start-menu entry of the uninstaller" \
        test -f "$start_menu/Orvalo Service Tool/Uninstall Orvalo Service Tool.lnk"
    if [ -n "$on_path" ]; then
        check "$mode: orvalo-cli on the user's PATH" registry_has 'HKCU\Environment' Path 'Orvalo Service Tool'
        check "$mode: the PATH's other entries kept" registry_has 'HKCU\Environment' Path 'C:\Tools\Jorgen Hansen'
    else
        check "$mode: orvalo-cli not on the PATH unless asked" path_lacks_tool
    fi

    # The programs carry their version and product name (Explorer's Properties > Details).
    check "$mode: orvalo.exe's version information" has_version_info "$folder/orvalo.exe"
    check "$mode: orvalo-cli.exe's version information" has_version_info "$folder/orvalo-cli.exe"

    local out
    out="$("$wine" "$folder/orvalo-cli.exe" --version 2>&1 | tr -d '\r')" || true
    check "$mode: orvalo-cli.exe --version says $version" test "$out" = "orvalo-cli $version"
    out="$("$wine" "$folder/orvalo-cli.exe" read --port demo 2>&1 | tr -d '\r')" || true
    echo "$out" | sed 's/^/   /'
    check "$mode: orvalo-cli.exe read --port demo reads the demo beacon" \
        grep -q "Own MMSI" <<<"$out"
    check "$mode: the read is recorded in %APPDATA%\\Orvalo\\Orvalo\\history.sqlite" \
        test -s "$appdata/Orvalo/Orvalo/history.sqlite"
    # The settings are the registry's, the same key for the window and the command line.
    "$wine" reg add 'HKCU\Software\Orvalo\Orvalo' /v language /d de /f >/dev/null
    out="$("$wine" "$folder/orvalo-cli.exe" read --port demo 2>&1 | tr -d '\r')" || true
    "$wine" reg delete 'HKCU\Software\Orvalo\Orvalo' /v language /f >/dev/null
    check "$mode: orvalo-cli.exe takes its language from HKCU\\Software\\Orvalo\\Orvalo" \
        grep -q "Eigene MMSI" <<<"$out"

    # The window: started as from the Start menu, it shows its main window.
    "$wine" "$folder/orvalo.exe" >/dev/null 2>&1 &
    local window_pid=$!
    local shown=0 tries
    for tries in $(seq 1 60); do
        if xwininfo -root -tree 2>/dev/null | grep -q '"Orvalo  '; then
            shown=1
            break
        fi
        sleep 0.5
    done
    check "$mode: orvalo.exe shows its main window" test "$shown" -eq 1
    kill "$window_pid" 2>/dev/null || true
    wait "$window_pid" 2>/dev/null || true
    "$wineserver" -k 2>/dev/null || true

    # The technician's own: a setting and a history, which the uninstaller must leave.
    "$wine" reg add 'HKCU\Software\Orvalo\Orvalo' /v technician /d 'Jorgen Aas' /f >/dev/null

    echo "== uninstaller $mode"
    "$wine" "$folder/uninstall.exe" /S "/$mode" || { echo "FAILED: the uninstaller ended with $?"; failures=$((failures + 1)); }
    # The uninstaller runs from a copy of itself and returns at once: wait for every Wine
    # process of the prefix.
    "$wineserver" -w
    check "$mode: the program's folder is gone" test ! -e "$folder"
    check "$mode: the uninstall entry is gone" registry_key_missing "$uninstall_key"
    check "$mode: .qxy is no longer ours" registry_key_missing "$root\\Software\\Classes\\Orvalo.UpdateFile"
    check "$mode: the Start-menu folder is gone" test ! -e "$start_menu/Orvalo Service Tool"
    if [ -n "$on_path" ]; then
        check "$mode: orvalo-cli off the PATH again" path_lacks_tool
        check "$mode: the PATH's other entries still there" registry_has 'HKCU\Environment' Path 'C:\Tools\Jorgen Hansen'
    fi
    check "$mode: the settings stay" registry_has 'HKCU\Software\Orvalo\Orvalo' technician 'Jorgen Aas'
    check "$mode: the service history stays" test -f "$appdata/Orvalo/Orvalo/history.sqlite"
}

# (ASCII only on reg's command line: Wine's reg.exe passes it through the OEM code page.)
# The user's PATH has an entry of its own, which must survive both the install and the removal.
"$wine" reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\Tools\Jorgen Hansen' /f >/dev/null
install_and_remove CurrentUser "$local_appdata/Programs/Orvalo Service Tool" HKCU \
    "$appdata/Microsoft/Windows/Start Menu/Programs" /CLIPATH
install_and_remove AllUsers "$drive_c/Program Files/Orvalo Service Tool" HKLM \
    "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"

if [ "$failures" -ne 0 ]; then
    echo "installer test: $failures checks failed"
    exit 1
fi
echo "installer test: all checks passed"
