#!/usr/bin/env bash
# Builds the web side and serves the demo's site on 127.0.0.1, printing its address: open it in
# a browser, click the picture, and use the keys. ./scripts/web.sh [PORT]: the port given, else
# the environment's PORT, else 8080 (an empty one counts as none). The server
# (scripts/web_server.mjs) serves the zip's files alone, from build-web/site/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web_build.sh
exec node scripts/web_server.mjs build-web/site "$@"
