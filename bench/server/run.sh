#!/usr/bin/env bash
# Benchmarks the stand-in ERP server (not a test): wrk requests per second and
# latency percentiles of GET /api/v1/me, GET /api/v1/companies and a write
# (PATCH of an employee), then the delivery latency of one realtime event to
# 500 open sockets.
# Usage: bench/server/run.sh [DURATION (wrk, default 15s)] [CONNECTIONS (default 64)]
# MIRTEL_BENCH_DATABASE picks the database: sqlite (default), postgres (one
# instance on a throw-away PostgreSQL cluster) or postgres2 (two instances on
# one database: wrk and the sockets are split between them).
# The server binary is build/server/mirtel-server unless MIRTEL_SERVER_BIN says otherwise.
set -euo pipefail
cd "$(dirname "$0")/../.."

mode=${MIRTEL_BENCH_DATABASE:-sqlite}
if [ "$mode" != sqlite ] && [ -z "${MIRTEL_TEST_POSTGRES:-}" ]; then
  exec scripts/with-postgres.sh "$0" "$@"
fi

duration=${1:-15s}
connections=${2:-64}
. bench/server/common.sh
compile_clients bench/server/ws-fanout.ts
# Several servers: their ids, stopped at exit with the scratch folder.
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}

case "$mode" in
  sqlite) db=(--db "$work/bench.db"); instances=1 ;;
  postgres | postgres2)
    psql -X -q "postgresql://mirtel@/postgres?host=$MIRTEL_TEST_POSTGRES" -c 'CREATE DATABASE bench'
    db=(--db "postgresql://mirtel@/bench?host=$MIRTEL_TEST_POSTGRES" --key-file "$work/bench.key")
    instances=$([ "$mode" = postgres2 ] && echo 2 || echo 1)
    ;;
  *) echo "MIRTEL_BENCH_DATABASE: sqlite, postgres or postgres2" >&2; exit 2 ;;
esac

urls=()
for i in $(seq 1 "$instances"); do
  "$binary" --listen 127.0.0.1:0 "${db[@]}" --dev --demo >"$work/stdout$i" 2>"$work/stderr$i" &
  pids+=($!)
  for _ in $(seq 1 200); do
    grep -q 'listening on' "$work/stdout$i" && break
    sleep 0.1
  done
  url=$(sed -n 's/^listening on //p' "$work/stdout$i")
  [ -n "$url" ] || { cat "$work/stderr$i"; exit 1; }
  urls+=("$url")
done
url=${urls[0]}
read -r token company < <(node build-bench/server/sign-in.js "$url")
employee=$(curl -s -H "Authorization: Bearer $token" "$url/api/v1/companies/$company/employees" |
  node -e 'let t="";process.stdin.on("data",(c)=>(t+=c)).on("end",()=>console.log(JSON.parse(t)[0].id))')

# wrk on every instance at once, the connections split between them.
per_instance=$((connections / instances))
run_wrk() {
  local path=$1 script=$2 wrk_pids=()
  for instance_url in "${urls[@]}"; do
    MIRTEL_TOKEN=$token wrk -t$((2 / instances)) -c"$per_instance" -d"$duration" --latency -s "$script" \
      "$instance_url$path" >"$work/wrk-${instance_url##*:}" &
    wrk_pids+=($!)
  done
  wait "${wrk_pids[@]}"
  for instance_url in "${urls[@]}"; do
    echo "-- $instance_url"
    grep -E 'Requests/sec|Latency|50%|90%|99%|Non-2xx|Socket errors' "$work/wrk-${instance_url##*:}"
  done
}

echo "$mode: ${urls[*]}, $(nproc) cores, wrk -c$connections -d$duration split over $instances instance(s)"
for path in /api/v1/me /api/v1/companies; do
  echo
  echo "== GET $path"
  run_wrk "$path" bench/server/authorized.lua
done
echo
echo "== PATCH /api/v1/companies/{id}/employees/{id}"
run_wrk "/api/v1/companies/$company/employees/$employee" bench/server/update-employee.lua

echo
echo "== realtime fan-out: one event to 500 sockets over $instances instance(s)"
node build-bench/server/ws-fanout.js "$(IFS=,; echo "${urls[*]}")" "$token" "$company" 500 40
