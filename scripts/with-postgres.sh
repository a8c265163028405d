#!/usr/bin/env bash
# Runs a command beside a throw-away PostgreSQL 15 cluster: initdb in a new
# temporary folder, the server listening only on a Unix socket in that
# folder (so no port is shared with anything else on the machine), and the
# folder removed afterwards. The command finds the socket folder in
# MIRTEL_TEST_POSTGRES; the cluster's superuser is "mirtel", without
# password (trust over the private socket only).
#
# PostgreSQL refuses to run as root: when the script runs as root (CI), the
# cluster runs as the unprivileged user "nobody".
#
#   scripts/with-postgres.sh npx vitest run --config server/api-tests/vitest.config.ts
set -euo pipefail

bin=/usr/lib/postgresql/15/bin
if [ ! -x "$bin/initdb" ]; then
  echo "with-postgres: $bin/initdb not found; run scripts/install-deps.sh" >&2
  exit 1
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/mirtel-postgres.XXXXXX")
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody: "$dir"
  as_owner=(runuser -u nobody --)
fi
chmod 0700 "$dir"

stop() {
  "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop EXIT

"${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U mirtel -A trust -E UTF8 --locale=C \
  --no-sync >"$dir/initdb.log" 2>&1 || {
  cat "$dir/initdb.log" >&2
  exit 1
}
# Small and fast: no TCP, the socket in the private folder, no durability
# (the data is thrown away), room for a few servers' pools.
"${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -s \
  -o "-c listen_addresses= -c unix_socket_directories=$dir -c fsync=off \
-c synchronous_commit=off -c full_page_writes=off -c max_connections=200 \
-c shared_buffers=64MB" start || {
  cat "$dir/server.log" >&2
  exit 1
}
chmod 0755 "$dir"

MIRTEL_TEST_POSTGRES=$dir "$@"
