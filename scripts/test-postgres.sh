# A throw-away PostgreSQL server for the tests and benchmarks, sourced by
# scripts/test.sh and scripts/with-postgres.sh. start_test_postgres makes a
# cluster in a temporary folder, listening on a Unix socket in that folder and
# on 127.0.0.1 only, and exports where it is:
#   KORVEL_TEST_POSTGRES           connection string over the socket (trusted, superuser)
#   KORVEL_TEST_POSTGRES_TCP       the same database over 127.0.0.1 as a user that needs a password
#   KORVEL_TEST_POSTGRES_PASSWORD  that user's password
# stop_test_postgres stops the server and removes the folder; start_test_postgres
# sets it as the EXIT trap (an interrupt or a termination exits too), so it
# runs however the run ends. Without the server
# packages nothing is exported and the tests that need a server say so and skip.
# initdb refuses to run as root, so as root the server runs as nobody.

test_postgres_dir=
test_postgres_bin=

start_test_postgres() {
  local candidate bin=
  for candidate in /usr/lib/postgresql/*/bin; do  # the newest of the versions installed (all two digits)
    if [ -x "$candidate/initdb" ]; then bin=$candidate; fi
  done
  if [ -z "$bin" ]; then
    echo "test-postgres: no PostgreSQL server installed (package postgresql): its tests will be skipped" >&2
    return 0
  fi
  trap stop_test_postgres EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  # In /tmp whatever TMPDIR says: the socket's path must stay short, and nobody must reach it.
  test_postgres_dir=$(mktemp -d /tmp/korvel-pg-XXXXXX)
  local as=()
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$test_postgres_dir"
    as=(runuser -u nobody --)
  fi
  local port
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  test_postgres_bin=$bin
  local data=$test_postgres_dir/data
  # The socket trusts its users; 127.0.0.1 asks for a password, so the tests can give a wrong one.
  "${as[@]}" "$bin/initdb" -D "$data" -U korvel -E UTF8 --locale=C -N --auth-local=trust \
    --auth-host=scram-sha-256 >"$test_postgres_dir/initdb.log" 2>&1 ||
    { cat "$test_postgres_dir/initdb.log" >&2; return 1; }
  # Nothing here must survive a crash, so nothing waits for the disk.
  "${as[@]}" "$bin/pg_ctl" start -w -D "$data" -l "$test_postgres_dir/server.log" \
    -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$test_postgres_dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
    >/dev/null || { cat "$test_postgres_dir/server.log" >&2; return 1; }
  local password=korvel-test-password
  "$bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$test_postgres_dir" -p "$port" -U korvel -d postgres \
    -c "CREATE DATABASE korvel_test" -c "CREATE ROLE korvel_password LOGIN PASSWORD '$password'" >/dev/null
  export KORVEL_TEST_POSTGRES="host=$test_postgres_dir port=$port user=korvel dbname=korvel_test"
  export KORVEL_TEST_POSTGRES_TCP="host=127.0.0.1 port=$port user=korvel_password dbname=korvel_test"
  export KORVEL_TEST_POSTGRES_PASSWORD=$password
  echo "test-postgres: server on $test_postgres_dir and 127.0.0.1:$port" >&2
}

stop_test_postgres() {
  [ -n "$test_postgres_dir" ] || return 0
  local as=()
  if [ "$(id -u)" -eq 0 ]; then as=(runuser -u nobody --); fi
  "${as[@]}" "$test_postgres_bin/pg_ctl" stop -D "$test_postgres_dir/data" -m immediate >/dev/null 2>&1 || true
  rm -rf "$test_postgres_dir"
  test_postgres_dir=
}
