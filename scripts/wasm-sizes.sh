#!/usr/bin/env bash
# What the web build's wasm modules are made of (tests/browser/wasm_sizes.mjs):
# each module's sections, and its code by origin, from a build that keeps
# the function names (build/web-names: the phone build's flags, with
# --profiling-funcs; names change no code, the name section aside).
#   scripts/wasm-sizes.sh [--top N]   N: the largest functions listed per origin (3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh" web
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset web -B build/web-names -DPB_WEB_OPT="${OPT:--Oz}" -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs >/dev/null
cmake --build build/web-names -j "$jobs" --target prankbox synth >/dev/null
for m in prankbox synth; do
  node tests/browser/wasm_sizes.mjs "build/web-names/out/$m.wasm" "$root" "$@"
done
