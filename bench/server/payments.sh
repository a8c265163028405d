#!/usr/bin/env bash
# Benchmarks the staff payments reads (not a test), with 2,000 more employees and 200,000
# generated ledger entries over the last year in Bar Centrale, one client at a time (the time one
# screen waits), then 8 at once:
# - GET …/payments/employee-ledger with a month and a search, as the ledger page asks it
#   (a name that matches, a text that matches nothing: the whole month is searched);
# - GET …/payments/employee-ledger with the fiscal year only (the page as it opens);
# - GET …/payments/payroll-preview of this month (every active employee).
# Goals: the ledger with month and search ≤ 50 ms at the 99th percentile; the preview ≤ 100 ms.
# Usage: bench/server/payments.sh [DURATION (default 10s)] [ENTRIES] [EMPLOYEES]
set -euo pipefail
cd "$(dirname "$0")/../.."

duration=${1:-10s}
entries=${2:-200000}
employees=${3:-2000}
. bench/server/common.sh
compile_clients

started=$(date +%s%N)
start_server -- --demo-employees "$employees" --demo-payments "$entries"
echo "server $url, $(nproc) cores; seeded and started in $((($(date +%s%N) - started) / 1000000)) ms"
json() { node -e 'let t="";process.stdin.on("data",d=>t+=d).on("end",()=>{const v=JSON.parse(t);console.log(eval(process.argv[1]))})' "$1"; }
bar=$(curl -sf -H "Authorization: Bearer $token" "$url/api/v1/companies" | json 'v.find(c=>c.name==="Bar Centrale").id')
year=$(date +%Y)
month=$(date +%Y-%m)
payments="/api/v1/companies/$bar/payments"
ledger="$payments/employee-ledger?page=1&pageSize=25"
declare -A paths=(
  ["ledger, month and name"]="$ledger&period=$month&q=bellini&from=$year-01-01&to=$year-12-31"
  ["ledger, month and no match"]="$ledger&period=$month&q=nessuno%25_x&from=$year-01-01&to=$year-12-31"
  ["ledger, year only"]="$ledger&from=$year-01-01&to=$year-12-31"
  ["payroll preview"]="$payments/payroll-preview?period=$month"
)
for name in "ledger, month and name" "ledger, month and no match" "ledger, year only" "payroll preview"; do
  path=${paths[$name]}
  answer=$(curl -sf -H "Authorization: Bearer $token" "$url$path")
  case $name in
    payroll*) summary="$(echo "$answer" | json 'v.employees.length') employees" ;;
    *) summary="total $(echo "$answer" | json 'v.total'), $(echo "$answer" | json 'v.items.length') on the page" ;;
  esac
  for connections in 1 8; do
    echo
    echo "== $name ($summary), wrk -t1 -c$connections -d$duration"
    MIRTEL_TOKEN=$token wrk -t1 -c"$connections" -d"$duration" --latency -s bench/server/authorized.lua "$url$path" |
      grep -E 'Requests/sec|Latency|50%|90%|99%|Non-2xx|Socket errors'
  done
done
