#!/usr/bin/env bash
# Load script (not a test): the server under a descriptor limit of 256 with
# 600 connections held open for 10 s, twice: with the default connection cap
# (kept below the limit) and with a cap above it (accept runs out of
# descriptors). Prints the server's CPU time while held, its log lines and
# the time a waiting request took to be answered after the release.
# Usage: bench/server/descriptor-limit.sh [CONNECTIONS (default 600)] [HOLD_SECONDS (default 10)]
set -euo pipefail
cd "$(dirname "$0")/../.."

connections=${1:-600}
hold=${2:-10}
binary=${MIRTEL_SERVER_BIN:-build/server/mirtel-server}
work=$(mktemp -d)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

npx tsc --ignoreConfig bench/server/sign-in.ts bench/server/descriptor-limit.ts --outDir build-bench/server \
  --target es2022 --module nodenext --moduleResolution nodenext --types node --skipLibCheck --strict

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

run() {
  local label=$1; shift
  rm -f "$work/bench.db"* "$work/stdout" "$work/stderr"
  (ulimit -n 256; exec "$binary" --listen 127.0.0.1:0 --db "$work/bench.db" --dev --demo "$@") \
    >"$work/stdout" 2>"$work/stderr" &
  server_pid=$!
  for _ in $(seq 1 100); do
    grep -q 'listening on' "$work/stdout" && break
    sleep 0.1
  done
  local url
  url=$(sed -n 's/^listening on //p' "$work/stdout")
  [ -n "$url" ] || { cat "$work/stderr"; exit 1; }
  local token company
  read -r token company < <(node build-bench/server/sign-in.js "$url")
  local before_lines before_cpu
  before_lines=$(wc -l <"$work/stderr")
  before_cpu=$(cpu_ticks "$server_pid")
  echo "== $label"
  node build-bench/server/descriptor-limit.js "$url" "$token" "$connections" "$hold"
  echo "server CPU while held: $(( ($(cpu_ticks "$server_pid") - before_cpu) * 10 )) ms"
  echo "log lines while held: $(( $(wc -l <"$work/stderr") - before_lines ))"
  sed -n "$((before_lines + 1)),\$p" "$work/stderr" | cut -c1-160 | head -5
  kill "$server_pid"; wait "$server_pid" 2>/dev/null || true; server_pid=""
}

run "default cap (below the descriptor limit)"
run "cap above the descriptor limit" --max-connections 100000
