#!/usr/bin/env bash
# Benchmarks a 10 MB staff document (not a test): the upload (multipart POST
# /api/v1/companies/{Bar Centrale}/staff-documents) and the download of the same
# file, on loopback, five times each; prints each time and checks the bytes came
# back unchanged. Goal: ≤ 1 s each. Usage: bench/server/staff-documents.sh [ROUNDS]
# MIRTEL_BENCH_DATABASE picks the database: sqlite (default) or postgres (a
# throw-away PostgreSQL cluster).
set -euo pipefail
cd "$(dirname "$0")/../.."

mode=${MIRTEL_BENCH_DATABASE:-sqlite}
if [ "$mode" != sqlite ] && [ -z "${MIRTEL_TEST_POSTGRES:-}" ]; then
  exec scripts/with-postgres.sh "$0" "$@"
fi

rounds=${1:-5}
. bench/server/common.sh
compile_clients

case "$mode" in
  sqlite) start_server -- ;;
  postgres)
    psql -X -q "postgresql://mirtel@/postgres?host=$MIRTEL_TEST_POSTGRES" -c 'CREATE DATABASE bench'
    bench_db="postgresql://mirtel@/bench?host=$MIRTEL_TEST_POSTGRES"
    start_server -- --key-file "$work/bench.key"
    ;;
  *) echo "MIRTEL_BENCH_DATABASE: sqlite or postgres" >&2; exit 2 ;;
esac
json() { node -e "let t='';process.stdin.on('data',d=>t+=d).on('end',()=>{const v=JSON.parse(t);console.log($1)})"; }
auth=(-H "Authorization: Bearer $token")
bar=$(curl -sf "${auth[@]}" "$url/api/v1/companies" | json 'v.find(c=>c.name==="Bar Centrale").id')
employee=$(curl -sf "${auth[@]}" "$url/api/v1/companies/$bar/employees" | json 'v[0].id')
head -c $((10 * 1024 * 1024)) /dev/urandom >"$work/file.bin"
echo "server $url, $(nproc) cores; a file of $(wc -c <"$work/file.bin") bytes"

for round in $(seq 1 "$rounds"); do
  upload=$(curl -sf "${auth[@]}" -o "$work/created.json" -w '%{time_total}' \
    -F "employeeId=$employee" -F "title=Prova $round" -F description= -F category=other \
    -F documentDate=2026-03-31 -F "file=@$work/file.bin;filename=prova.bin" \
    "$url/api/v1/companies/$bar/staff-documents")
  id=$(json 'v.id' <"$work/created.json")
  download=$(curl -sf "${auth[@]}" -H 'Accept: */*' -o "$work/back.bin" -w '%{time_total}' \
    "$url/api/v1/companies/$bar/staff-documents/$id/download")
  cmp -s "$work/file.bin" "$work/back.bin" || { echo "round $round: the bytes differ"; exit 1; }
  echo "round $round: upload ${upload} s, download ${download} s"
done
