#!/usr/bin/env bash
# Runs inside dbus-run-session (see test.sh): starts a throw-away keyring, then the tests.
set -euo pipefail
keyring_home=$(mktemp -d)
trap 'rm -rf "$keyring_home"' EXIT
export XDG_DATA_HOME=$keyring_home/data XDG_RUNTIME_DIR=$keyring_home/run
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# A new keyring is created and unlocked with this throw-away password.
eval "$(printf 'zentrova-test' | gnome-keyring-daemon --unlock --components=secrets)"
status=0
xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --test-dir "$ZENTROVA_BUILD_DIR" --output-on-failure "$@" || status=$?
if [ "$status" -ne 0 ]; then
  # A failing test's own output can be long; its verdicts are repeated last, where a
  # shortened log still shows them.
  echo "== what failed"
  grep -E -A1 '^(FAIL!|XPASS) |^SUMMARY: |runtime error:' \
    "$ZENTROVA_BUILD_DIR/Testing/Temporary/LastTest.log" || true
fi
exit "$status"
