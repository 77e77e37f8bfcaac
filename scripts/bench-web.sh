#!/usr/bin/env bash
# The web build's figures (tests/browser/bench.mjs): bundle size, start-up,
# frames on the mode list and during an explosion, sounds, bitmap memory and
# first-visit bytes, in headless Chromium at 1x and 4x CPU, beside an empty
# page of the same compiler and flags.
#   scripts/bench-web.sh [--runs N] [--seconds S]   the default build (OPT=-O3 to build and measure that)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" browser
"$root/scripts/build-web.sh" >/dev/null
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} cmake --build "$root/build/web" --target empty_page >/dev/null
echo "web build ($(grep -o 'PB_WEB_OPT:STRING=.*' "$root/build/web/CMakeCache.txt" | cut -d= -f2))"
cd "$root/tests/browser"
node bench.mjs "$root/build/web/site" "$root/build/web/empty" "$@"
