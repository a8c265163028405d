#!/usr/bin/env bash
# Benchmarks the time clock's session list (not a test): GET
# /api/v1/companies/{Bar Centrale}/time-clock/sessions for this year with 20,000
# generated sessions, one client at a time (the time one screen waits), then 8 at once.
# Goal: ≤ 50 ms per answer. Usage: bench/server/time-clock.sh [DURATION (default 10s)] [SESSIONS]
set -euo pipefail
cd "$(dirname "$0")/../.."

duration=${1:-10s}
sessions=${2:-20000}
. bench/server/common.sh
compile_clients

start_server -- --demo-sessions "$sessions"
bar=$(curl -sf -H "Authorization: Bearer $token" "$url/api/v1/companies" |
  node -e 'let t="";process.stdin.on("data",d=>t+=d).on("end",()=>{console.log(JSON.parse(t).find(c=>c.name==="Bar Centrale").id)})')
year=$(date +%Y)
path="/api/v1/companies/$bar/time-clock/sessions?from=$year-01-01&to=$year-12-31"
count=$(curl -sf -H "Authorization: Bearer $token" "$url$path" | node -e 'let t="";process.stdin.on("data",d=>t+=d).on("end",()=>console.log(JSON.parse(t).length))')
bytes=$(curl -sf -H "Authorization: Bearer $token" -H 'Accept-Encoding: identity' "$url$path" | wc -c)
echo "server $url, $(nproc) cores; $count sessions in $year, $bytes bytes"
for connections in 1 8; do
  echo
  echo "== GET sessions of $year, wrk -t1 -c$connections -d$duration"
  MIRTEL_TOKEN=$token wrk -t1 -c"$connections" -d"$duration" --latency -s bench/server/authorized.lua "$url$path" |
    grep -E 'Requests/sec|Latency|50%|90%|99%|Non-2xx|Socket errors'
done
