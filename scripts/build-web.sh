#!/usr/bin/env bash
# Builds the phone build (the web preset) and assembles the site folder.
#   scripts/build-web.sh            -> build/web/site
#   OPT=-O3 scripts/build-web.sh    the core at another level (default -Oz: at -O3 it
#                                   is half as large again gzipped and starts no sooner)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh" web
# The packaged Emscripten's optimiser finds its JavaScript modules here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset web -DPB_WEB_OPT="${OPT:--Oz}" >/dev/null
cmake --build build/web -j "$jobs" --target site
echo "web build: $root/build/web/site"
