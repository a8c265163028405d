#!/usr/bin/env bash
# Cross-builds the Windows part of the desktop shell (shell/windows: the core,
# the Windows layer, their tests) into build-windows with MinGW-w64 and runs
# its tests under Wine, headless, in a Wine prefix of that folder. Needs the
# Linux build first (scripts/build.sh): the asset packer runs on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
if [ ! -f build-windows/CMakeCache.txt ]; then
  cmake -S shell/windows -B build-windows "${generator[@]}" \
    --toolchain "$PWD/shell/windows/toolchain-x86_64-w64-mingw32.cmake" \
    -DMIRTEL_ASSET_PACK="$PWD/build/shell/mirtel-asset-pack"
fi
cmake --build build-windows
ctest --test-dir build-windows --output-on-failure
