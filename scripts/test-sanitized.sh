#!/usr/bin/env bash
# Builds a second tree (build-asan/, or ZENTROVA_ASAN_BUILD_DIR) with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the tests in it; the first report fails the test that
# caused it. Extra arguments go to ctest. Suppressions (tools/sanitizers/) cover system
# libraries only, each with its reason.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ZENTROVA_BUILD_DIR=${ZENTROVA_ASAN_BUILD_DIR:-$root/build-asan}
export ZENTROVA_SANITIZE=ON
supp=$root/tools/sanitizers
# Leaks are not checked: Qt, Mesa and fontconfig keep process-lifetime allocations that
# LeakSanitizer cannot tell from leaks, and the run is about memory errors.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:halt_on_error=1:detect_stack_use_after_return=0:suppressions=$supp/asan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp
# The panel server's own tests are Python and qmllint reads QML only: the plain run covers them.
# The screenshot test opens every screen in every size and language, the slowest test by far
# under the sanitizers; the QML suites drive the same screens and controllers here, and the
# plain run keeps the screenshots.
exec bash "$root/scripts/test.sh" -E '^(panel_server|qmllint)$' -LE screenshots "$@"
