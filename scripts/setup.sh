#!/usr/bin/env bash
# Installs what the build needs, and nothing when it is all present.
#   scripts/setup.sh native   compiler, CMake, GoogleTest (tests, scenario runner)
#   scripts/setup.sh web      + Emscripten, esbuild and pngquant (the phone build)
#   scripts/setup.sh browser  + Chromium and playwright-core (browser tests),
#                             WebKit's WebDriver, Firefox ESR, a virtual display
#                             and a sound server (the cross-engine tests)
set -euo pipefail
want=${1:-native}
root=$(cd "$(dirname "$0")/.." && pwd)

need_pkgs=()
have() { command -v "$1" >/dev/null 2>&1; }
pkg_missing() { ! dpkg -s "$1" >/dev/null 2>&1; }

have g++ || need_pkgs+=(g++)
have cmake || need_pkgs+=(cmake)
have make || need_pkgs+=(make)
pkg_missing libgtest-dev && need_pkgs+=(libgtest-dev)
pkg_missing libgmock-dev && need_pkgs+=(libgmock-dev)
if [[ $want == web || $want == browser ]]; then
  have emcc || need_pkgs+=(emscripten)
  have esbuild || need_pkgs+=(esbuild)
  have pngquant || need_pkgs+=(pngquant)
  have node || need_pkgs+=(nodejs)
  have npm || need_pkgs+=(npm)
  pkg_missing gzip && need_pkgs+=(gzip)
fi
if [[ $want == browser ]]; then
  have chromium || need_pkgs+=(chromium)
  have WebKitWebDriver || need_pkgs+=(webkit2gtk-driver)
  have firefox-esr || need_pkgs+=(firefox-esr)
  have xvfb-run || need_pkgs+=(xvfb xauth)
  have pulseaudio || need_pkgs+=(pulseaudio)
fi

if ((${#need_pkgs[@]})); then
  echo "setup: installing ${need_pkgs[*]}" >&2
  sudo=""; [[ $(id -u) -ne 0 ]] && sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${need_pkgs[@]}" >/dev/null
fi

if [[ $want == browser && ! ( -d $root/tests/browser/node_modules/playwright-core &&
                             -d $root/tests/browser/node_modules/puppeteer-core &&
                             -d $root/tests/browser/node_modules/axe-core ) ]]; then
  echo "setup: installing playwright-core, puppeteer-core and axe-core" >&2
  (cd "$root/tests/browser" && npm ci --no-audit --no-fund --silent)
fi
