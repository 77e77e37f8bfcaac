#!/usr/bin/env bash
# The browser tests: builds the web bundle (incrementally), serves it on a
# free port, runs tests/browser/*.test.mjs in headless Chromium, and stops the
# server. Screenshots land in build/web/artifacts/.
#   scripts/test-browser.sh [TEST FILE...]     CHROMIUM=/path/to/chromium to pick the browser
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" browser
"$root/scripts/build-web.sh" >/dev/null

log=$(mktemp)
node "$root/platform/web/serve.mjs" --root "$root/build/web/site" --port 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do
  grep -q '^serving ' "$log" && break
  kill -0 "$server" 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.05
done
url=$(sed -n 's/^serving \([^ ]*\).*/\1/p' "$log")
[[ -n $url ]] || { echo "test-browser: the server did not start" >&2; cat "$log" >&2; exit 1; }

cd "$root/tests/browser"
files=("$@")
((${#files[@]})) || files=(*.test.mjs)
PRANKBOX_URL=$url node --test --test-concurrency=1 "${files[@]}"
