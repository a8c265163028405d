#!/usr/bin/env bash
# Load script (not a test): GET /me median and p99 for signed-in users, idle
# and while 24 clients guess passwords from 24 loopback addresses.
# Usage: bench/server/guessing.sh [SECONDS (default 20)] [GUESSERS (default 24)]
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-20}
guessers=${2:-24}
. bench/server/common.sh
compile_clients bench/server/guessing.ts

start_server --

echo "server $url, $(nproc) cores, $guessers guessers, ${seconds}s per phase"
node build-bench/server/guessing.js "$url" "$token" "$seconds" "$guessers"
echo "database busy in the log: $(grep -c 'database is locked' "$work/stderr" || true)"
