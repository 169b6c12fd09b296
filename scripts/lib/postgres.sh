# SPDX-License-Identifier: Apache-2.0
# Throwaway PostgreSQL 15 cluster for tests and benchmarks. Source this file, then:
#
#   zorv_pg_start   initdb in a fresh temporary folder (scram-sha-256, a test role with a
#                   random password), start on a private unix socket folder and a free port on
#                   127.0.0.1, create a test database, export
#                   ZORV_TEST_PG_HOST (the socket folder), ZORV_TEST_PG_PORT, ZORV_TEST_PG_USER,
#                   ZORV_TEST_PG_PASSWORD, ZORV_TEST_PG_DB.
#   zorv_pg_stop    stop the server and remove the folder; safe to call twice.
#
# The password reaches initdb and the server only through files readable by the cluster's
# user, never through a command line.

ZORV_PG_BIN=${ZORV_PG_BIN:-/usr/lib/postgresql/15/bin}
ZORV_PG_DIR=""

# Runs a command as the cluster's owner: postgres when we are root (initdb refuses root).
_zorv_pg_as_owner() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

_zorv_pg_free_port() {
  python3 - <<'PY' 2>/dev/null && return 0
import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])
s.close()
PY
  # Without python: probe from a random start until a port is not listening.
  local p
  for _ in $(seq 1 200); do
    p=$((20000 + RANDOM % 30000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
      echo "$p"
      return 0
    fi
  done
  return 1
}

zorv_pg_start() {
  if [[ -n $ZORV_PG_DIR && -d $ZORV_PG_DIR ]]; then
    echo "zorv_pg_start: a cluster is already running in $ZORV_PG_DIR" >&2
    return 1
  fi
  if [[ ! -x $ZORV_PG_BIN/initdb ]]; then
    echo "zorv_pg_start: PostgreSQL 15 is not installed ($ZORV_PG_BIN/initdb missing); run scripts/setup" >&2
    return 1
  fi
  local dir port user db password
  dir=$(mktemp -d /tmp/zorv-pg.XXXXXX) || return 1
  ZORV_PG_DIR=$dir
  mkdir -p "$dir/data" "$dir/socket"
  chmod 700 "$dir"
  if [[ $(id -u) -eq 0 ]]; then chown -R postgres:postgres "$dir"; fi

  user=zorv_test
  db=zorv_test
  password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
  port=$(_zorv_pg_free_port) || { echo "zorv_pg_start: no free port" >&2; zorv_pg_stop; return 1; }

  # The superuser and the test role share the password file; it is removed after initdb.
  (umask 077 && printf '%s\n' "$password" >"$dir/pwfile")
  if [[ $(id -u) -eq 0 ]]; then chown postgres:postgres "$dir/pwfile"; fi

  if ! _zorv_pg_as_owner "$ZORV_PG_BIN/initdb" -D "$dir/data" -U "$user" --pwfile="$dir/pwfile" \
      --auth-local=scram-sha-256 --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 \
      >"$dir/initdb.log" 2>&1; then
    echo "zorv_pg_start: initdb failed:" >&2
    cat "$dir/initdb.log" >&2
    zorv_pg_stop
    return 1
  fi
  rm -f "$dir/pwfile"

  if ! _zorv_pg_as_owner "$ZORV_PG_BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
      -o "-k $dir/socket -p $port -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
      start >"$dir/pg_ctl.log" 2>&1; then
    echo "zorv_pg_start: the server did not start:" >&2
    cat "$dir/pg_ctl.log" "$dir/server.log" >&2 2>/dev/null
    zorv_pg_stop
    return 1
  fi

  # createdb reads the password from a private password file, not from its arguments.
  (umask 077 && printf '%s:%s:*:%s:%s\n' "$dir/socket" "$port" "$user" "$password" >"$dir/pgpass")
  if [[ $(id -u) -eq 0 ]]; then chown postgres:postgres "$dir/pgpass"; fi
  if ! _zorv_pg_as_owner env PGPASSFILE="$dir/pgpass" "$ZORV_PG_BIN/createdb" -h "$dir/socket" \
      -p "$port" -U "$user" "$db" >"$dir/createdb.log" 2>&1; then
    echo "zorv_pg_start: createdb failed:" >&2
    cat "$dir/createdb.log" >&2
    zorv_pg_stop
    return 1
  fi
  rm -f "$dir/pgpass"

  export ZORV_TEST_PG_HOST="$dir/socket"
  export ZORV_TEST_PG_PORT="$port"
  export ZORV_TEST_PG_USER="$user"
  export ZORV_TEST_PG_PASSWORD="$password"
  export ZORV_TEST_PG_DB="$db"
}

zorv_pg_stop() {
  local dir=$ZORV_PG_DIR
  ZORV_PG_DIR=""
  unset ZORV_TEST_PG_HOST ZORV_TEST_PG_PORT ZORV_TEST_PG_USER ZORV_TEST_PG_PASSWORD ZORV_TEST_PG_DB
  [[ -n $dir && -d $dir ]] || return 0
  if [[ -f $dir/data/postmaster.pid ]]; then
    _zorv_pg_as_owner "$ZORV_PG_BIN/pg_ctl" -D "$dir/data" -m immediate -w -t 30 stop \
      >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  return 0
}
