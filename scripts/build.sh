#!/usr/bin/env bash
# Builds everything: the client (to client/dist, checked against the asset
# set), then the C++ project (server and shell) in build/.
set -euo pipefail
cd "$(dirname "$0")/.."

npm run --silent build
npm run --silent check:assets

generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build
