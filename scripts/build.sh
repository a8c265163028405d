#!/usr/bin/env bash
# Builds everything: the client (to client/dist, checked against the asset
# set), then the C++ project (server and shell) in build/. The client build is
# skipped when none of its inputs changed since the last one, so a warm start
# of ./run does not wait for it.
set -euo pipefail
cd "$(dirname "$0")/.."

mkdir -p build
client_stamp=build/client-inputs.sha256
client_inputs_hash() {
  {
    find client assets config -type f -not -path 'client/dist/*' -print0 | sort -z | xargs -0 sha256sum
    sha256sum package-lock.json vite.config.ts tsconfig.json tsconfig.app.json
    printf 'MIRTEL_API_ORIGIN=%s\n' "${MIRTEL_API_ORIGIN:-}"
  } | sha256sum | cut -d' ' -f1
}

inputs=$(client_inputs_hash)
if [ ! -f client/dist/index.html ] || [ ! -f "$client_stamp" ] || [ "$(cat "$client_stamp")" != "$inputs" ]; then
  npm run --silent build
  npm run --silent check:assets
  echo "$inputs" > "$client_stamp"
fi

# ccache (when the build uses it) hashes paths relative to the checkout, so
# object files carry over between checkouts of the project.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build
