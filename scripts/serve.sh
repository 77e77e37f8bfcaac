#!/usr/bin/env bash
# Serves the site folder (builds it first if it is missing).
#   scripts/serve.sh                 http://localhost:${PORT:-8080}/
#   HTTPS=1 scripts/serve.sh         https on every interface, with a self-signed
#                                    certificate (build/web/cert), for a phone on
#                                    the same network: open https://THIS-MACHINE:PORT/
#                                    and accept the certificate warning once
#   HOST=0.0.0.0 scripts/serve.sh    plain http on every interface
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site="$root/build/web/site"
[[ -f $site/index.html ]] || "$root/scripts/build-web.sh"
port=${PORT:-8080}
args=(--root "$site" --port "$port")
if [[ ${HTTPS:-0} == 1 ]]; then
  cert_dir="$root/build/web/cert"
  if [[ ! -f $cert_dir/cert.pem ]]; then
    mkdir -p "$cert_dir"
    san="DNS:localhost,IP:127.0.0.1"
    for ip in $(hostname -I 2>/dev/null || true); do
      [[ $ip == *:* ]] || san+=",IP:$ip"
    done
    openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=prankbox dev" \
      -addext "subjectAltName=$san" -keyout "$cert_dir/key.pem" -out "$cert_dir/cert.pem" 2>/dev/null
    echo "serve: made a self-signed certificate for $san" >&2
  fi
  args+=(--cert "$cert_dir/cert.pem" --key "$cert_dir/key.pem" --host "${HOST:-0.0.0.0}")
else
  args+=(--host "${HOST:-127.0.0.1}")
fi
exec node "$root/platform/web/serve.mjs" "${args[@]}"
