# Shared by the quick-start scripts: the Debian packages the tool needs to build, test and run.
# Sourced, not run.

ORVALO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

ORVALO_PACKAGES=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-serialport-dev libgl-dev
    qt6-qpa-plugins libqt6serialport6
    libqt6sql6-sqlite libqt6sql6-psql
    xvfb xauth
    fonts-dejavu-core
)

# What only the tests need: a PostgreSQL server, which the history's tests start privately.
ORVALO_TEST_PACKAGES=(
    postgresql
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
