#!/usr/bin/env bash
# Load script (not a test): GET /me median and p99 for signed-in users, idle
# and while 24 clients guess passwords from 24 loopback addresses.
# Usage: bench/server/guessing.sh [SECONDS (default 20)] [GUESSERS (default 24)]
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-20}
guessers=${2:-24}
binary=${MIRTEL_SERVER_BIN:-build/server/mirtel-server}
work=$(mktemp -d)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

npx tsc --ignoreConfig bench/server/sign-in.ts bench/server/guessing.ts --outDir build-bench/server \
  --target es2022 --module nodenext --moduleResolution nodenext --types node --skipLibCheck --strict

"$binary" --listen 127.0.0.1:0 --db "$work/bench.db" --dev --demo >"$work/stdout" 2>"$work/stderr" &
server_pid=$!
for _ in $(seq 1 100); do
  grep -q 'listening on' "$work/stdout" && break
  sleep 0.1
done
url=$(sed -n 's/^listening on //p' "$work/stdout")
[ -n "$url" ] || { cat "$work/stderr"; exit 1; }
read -r token _company < <(node build-bench/server/sign-in.js "$url")

echo "server $url, $(nproc) cores, $guessers guessers, ${seconds}s per phase"
node build-bench/server/guessing.js "$url" "$token" "$seconds" "$guessers"
echo "database busy in the log: $(grep -c 'database is locked' "$work/stderr" || true)"
