# Shared by the server load scripts (sourced, not run): a scratch folder removed
# at exit with the server, the TypeScript clients compiled, and a server started
# on a free loopback port with demo data.

binary=${MIRTEL_SERVER_BIN:-build/server/mirtel-server}
work=$(mktemp -d)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# compile_clients FILE.ts…: the sign-in helper and the given clients, to build-bench/server.
compile_clients() {
  npx tsc --ignoreConfig bench/server/sign-in.ts "$@" --outDir build-bench/server \
    --target es2022 --module nodenext --moduleResolution nodenext --types node --skipLibCheck --strict
}

# start_server [WRAPPER…] -- [SERVER OPTIONS…]: starts a fresh server (through WRAPPER,
# e.g. a shell that lowers a limit first) and sets server_pid, url, token and company.
# The database is a fresh SQLite file unless bench_db names another (a postgresql:// URL).
start_server() {
  local wrapper=()
  while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do wrapper+=("$1"); shift; done
  [ "$#" -gt 0 ] && shift
  rm -f "$work/bench.db"* "$work/stdout" "$work/stderr"
  "${wrapper[@]}" "$binary" --listen 127.0.0.1:0 --db "${bench_db:-$work/bench.db}" --dev --demo "$@" \
    >"$work/stdout" 2>"$work/stderr" &
  server_pid=$!
  # Seeding load data (200,000 payments, say) takes a while on a busy machine: up to a minute.
  for _ in $(seq 1 600); do
    grep -q 'listening on' "$work/stdout" && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  url=$(sed -n 's/^listening on //p' "$work/stdout")
  [ -n "$url" ] || { cat "$work/stderr"; exit 1; }
  read -r token company < <(node build-bench/server/sign-in.js "$url")
}
