#!/usr/bin/env bash
# Builds Zentrova, starts the bundled demo panel on this machine and opens the player.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Only the program and its library: the tests and benchmarks are test.sh's business.
bash "$root/scripts/build.sh" Zentrova
build=${ZENTROVA_BUILD_DIR:-$root/build}

port=${ZENTROVA_DEMO_PORT:-8089}
python3 "$root/tools/panel_server.py" --demo --port "$port" >/dev/null &
panel=$!
trap 'kill $panel 2>/dev/null || true' EXIT INT TERM
echo "Demo panel: http://127.0.0.1:$port  user name: demo  password: demo"
"$build/host/Zentrova" "$@"
