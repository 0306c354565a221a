# Shared by the quick-start scripts: the Debian packages the tool needs to build, test and run.
# Sourced, not run.

ORVALO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The translations: lupdate and lrelease (qt6-l10n-tools) with their CMake functions
# (qt6-tools-dev), and Qt's own translations for the standard dialogs (qt6-translations-l10n).
# The countries' names in every language come from iso-codes, read with gettext's msgunfmt
# when the programs are built.
ORVALO_PACKAGES=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-serialport-dev libgl-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    iso-codes gettext
    qt6-qpa-plugins libqt6serialport6
    libqt6sql6-sqlite libqt6sql6-psql
    xvfb xauth
    fonts-dejavu-core
)
# The test suite checks the manual pages, the AppStream metadata, the menu entry and the update
# file's type with Debian's own tools (scripts/test, scripts/sanitize), and the service
# history's tests start a private PostgreSQL server of Debian's binaries.
ORVALO_TEST_PACKAGES=(man-db groff-base appstream desktop-file-utils shared-mime-info postgresql)
# The fuzz targets need clang with libFuzzer (scripts/fuzz).
ORVALO_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
# The Debian package: dpkg-buildflags and dpkg-shlibdeps (dpkg-dev) and file build it and work
# out its library dependencies; lintian, appstreamcli and desktop-file-validate check it
# (scripts/package).
ORVALO_PACKAGING_PACKAGES=(dpkg-dev file lintian appstream desktop-file-utils)

# The Windows build (scripts/windows): MinGW-w64's compilers with POSIX threads (Qt needs
# std::thread) and its resource compiler, Ninja, apt-get source's unpacker and tclsh (SQLite's
# amalgamation is generated), NSIS for the installer, Wine and Xvfb to run the Windows tests
# (xwininfo finds the installed tool's window). The countries' names are made on the building
# machine from iso-codes with gettext's msgunfmt, for Windows too.
ORVALO_WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev ninja-build dpkg-dev patch bzip2 xz-utils tcl
    nsis wine64 xvfb xauth x11-utils
    iso-codes gettext qt6-translations-l10n fonts-wine
)

# Installs whatever of ORVALO_PACKAGES (plus any extra names given) is missing.
orvalo_install_packages() {
    local wanted=("${ORVALO_PACKAGES[@]}" "$@") missing=() package
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

orvalo_jobs() {
    nproc 2>/dev/null || echo 2
}
