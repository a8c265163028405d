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
. bench/server/common.sh
compile_clients bench/server/descriptor-limit.ts

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

run() {
  local label=$1; shift
  start_server bash -c 'ulimit -n 256 && exec "$@"' limited -- "$@"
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
