#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest: run_in_wine.sh PREFIX PROGRAM ARGS…
# Headless (Wine's null graphics driver is set in the prefix), no Wine debug
# output. The program's output goes through a file: Wine's background
# services inherit the descriptors of the process that started them, and a
# pipe they hold would keep ctest waiting long after the program ended.
set -uo pipefail
prefix=$1
shift
log=$(mktemp "${TMPDIR:-/tmp}/mirtel-wine.XXXXXX")
trap 'rm -f "$log"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY WINEDEBUG=-all WINEPREFIX="$prefix" \
  WINEDLLOVERRIDES=mscoree,mshtml= /usr/lib/wine/wine64 "$@" </dev/null >"$log" 2>&1
status=$?
cat "$log"
exit "$status"
