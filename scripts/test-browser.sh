#!/usr/bin/env bash
# The browser tests: builds the web bundle (incrementally) and runs
# tests/browser/*.test.mjs in headless Chromium; each test file serves the
# site itself (tests/browser/harness.mjs). Screenshots land in build/web/artifacts/.
#   scripts/test-browser.sh [TEST FILE...]     CHROMIUM=/path/to/chromium to pick the browser
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" browser
"$root/scripts/build-web.sh" >/dev/null

cd "$root/tests/browser"
files=("$@")
((${#files[@]})) || files=(*.test.mjs)
node --test --test-concurrency=1 "${files[@]}"
