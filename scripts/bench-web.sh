#!/usr/bin/env bash
# The web build's figures: bundle size (raw and gzip), time from navigation to
# the first painted frame, and the core frame time p50/p99 on the mode
# selection screen, measured in headless Chromium.
#   scripts/bench-web.sh            the default build (OPT=-Oz to build and measure that)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" browser
"$root/scripts/build-web.sh" >/dev/null
site="$root/build/web/site"

log=$(mktemp)
node "$root/platform/web/serve.mjs" --root "$site" --port 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do
  grep -q '^serving ' "$log" && break
  sleep 0.05
done
url=$(sed -n 's/^serving \([^ ]*\).*/\1/p' "$log")
[[ -n $url ]] || { echo "bench-web: the server did not start" >&2; cat "$log" >&2; exit 1; }
echo "web build ($(grep -o 'PB_WEB_OPT:STRING=.*' "$root/build/web/CMakeCache.txt" | cut -d= -f2))"
cd "$root/tests/browser"
node bench.mjs "$url" "$site"
