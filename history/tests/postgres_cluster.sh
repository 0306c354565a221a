#!/usr/bin/env bash
# A private PostgreSQL server for the history's tests: a cluster made by initdb in a new
# temporary folder, listening on a Unix socket in that folder only (no TCP), run as an
# unprivileged user (PostgreSQL refuses to run as root; as root the server runs as "nobody").
# Its superuser "orvalo" logs in with a password that only the .pgpass file in that folder
# holds, so the tests connect the way a workshop's benches do: the address names no password.
#
#   postgres_cluster.sh setup STATE          make and start the cluster; STATE tells the tests
#                                            where it is (or why there is none: no binaries)
#   postgres_cluster.sh stop-server STATE    stop it (a test of a server that goes away)
#   postgres_cluster.sh start-server STATE   start it again
#   postgres_cluster.sh teardown STATE       stop it and remove its folder
set -euo pipefail

command="${1:?usage: postgres_cluster.sh setup|stop-server|start-server|teardown STATE}"
state="${2:?usage: postgres_cluster.sh setup|stop-server|start-server|teardown STATE}"

as_server_user() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u nobody -- "$@"
    else
        "$@"
    fi
}

load_state() {
    if [ ! -f "$state" ]; then
        echo "no cluster state in $state" >&2
        return 1
    fi
    # shellcheck disable=SC1090
    source "$state"
}

pg_ctl_run() {
    as_server_user "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 "$@"
}

setup() {
    rm -f "$state"
    bin=""
    for candidate in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
        if [ -x "$candidate/initdb" ] && [ -x "$candidate/pg_ctl" ]; then
            bin="$candidate"
            break
        fi
    done
    if [ -z "$bin" ]; then
        echo "skip='PostgreSQL server binaries not found under /usr/lib/postgresql/<version>/bin (Debian package postgresql)'" >"$state"
        echo "No PostgreSQL server binaries: the PostgreSQL tests of the history will be skipped."
        return 0
    fi

    folder="$(mktemp -d /tmp/orvalo-history-pg.XXXXXX)"
    # Anything that fails from here on takes the half-made cluster away again.
    trap 'as_server_user "$bin/pg_ctl" -D "$folder/data" -m immediate stop >/dev/null 2>&1 || true; rm -rf "$folder"' ERR
    if [ "$(id -u)" -eq 0 ]; then
        chown nobody "$folder"
    fi
    chmod 700 "$folder"

    password="$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"
    as_server_user sh -c "umask 077 && cat >'$folder/password'" <<<"$password"
    as_server_user "$bin/initdb" -D "$folder/data" -U orvalo --auth=scram-sha-256 \
        --pwfile="$folder/password" -E UTF8 --locale=C >"$folder/initdb.log" 2>&1 ||
        { cat "$folder/initdb.log" >&2; false; }
    rm -f "$folder/password"
    # The socket in the cluster's folder, no TCP at all; a test server needs no fsync.
    cat >>"$folder/data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$folder'
fsync = off
CONF
    pg_ctl_run start >/dev/null || { cat "$folder/server.log" >&2; false; }

    (umask 077 && echo "*:*:*:orvalo:$password" >"$folder/pgpass")
    {
        echo "bin='$bin'"
        echo "folder='$folder'"
        echo "user='orvalo'"
        echo "pgpass='$folder/pgpass'"
    } >"$state"
    trap - ERR
    echo "PostgreSQL $("$bin/postgres" --version | awk '{print $3}') runs in $folder."
}

case "$command" in
setup)
    setup
    ;;
stop-server)
    load_state
    pg_ctl_run -m fast stop >/dev/null
    ;;
start-server)
    load_state
    pg_ctl_run start >/dev/null
    ;;
teardown)
    if [ -f "$state" ]; then
        load_state
        if [ -n "${folder:-}" ]; then
            as_server_user "$bin/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null 2>&1 || true
            rm -rf "$folder"
        fi
        rm -f "$state"
    fi
    ;;
*)
    echo "unknown command: $command" >&2
    exit 2
    ;;
esac
