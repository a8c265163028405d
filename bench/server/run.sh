#!/usr/bin/env bash
# Benchmarks the stand-in ERP server (not a test): wrk requests per second and
# latency percentiles of GET /api/v1/me and GET /api/v1/companies, then the
# delivery latency of one realtime event to 500 open sockets.
# Usage: bench/server/run.sh [DURATION (wrk, default 15s)] [CONNECTIONS (default 64)]
# The server binary is build/server/mirtel-server unless MIRTEL_SERVER_BIN says otherwise.
set -euo pipefail
cd "$(dirname "$0")/../.."

duration=${1:-15s}
connections=${2:-64}
. bench/server/common.sh
compile_clients bench/server/ws-fanout.ts

start_server --

echo "server $url, $(nproc) cores, wrk -t2 -c$connections -d$duration"
for path in /api/v1/me /api/v1/companies; do
  echo
  echo "== GET $path"
  MIRTEL_TOKEN=$token wrk -t2 -c"$connections" -d"$duration" --latency -s bench/server/authorized.lua "$url$path" |
    grep -E 'Requests/sec|Latency|50%|90%|99%|Non-2xx|Socket errors'
done

echo
echo "== realtime fan-out: one event to 500 sockets"
node build-bench/server/ws-fanout.js "$url" "$token" "$company" 500 40
