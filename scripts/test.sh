#!/usr/bin/env bash
# Builds Zentrova and runs every test: inside a private D-Bus session with an unlocked
# keyring (the real Secret Service) and under Xvfb (a real window and OpenGL).
# Extra arguments go to ctest, e.g. scripts/test.sh -R tst_sql_db
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/build.sh"
export ZENTROVA_BUILD_DIR=${ZENTROVA_BUILD_DIR:-$root/build}
exec dbus-run-session -- bash "$root/scripts/test-session.sh" "$@"
