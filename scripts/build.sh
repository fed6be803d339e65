#!/usr/bin/env bash
# Installs what is missing, configures and builds. The build tree is ./build unless
# ZENTROVA_BUILD_DIR names another one. Arguments name the targets to build (all by default).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/deps.sh"
build=${ZENTROVA_BUILD_DIR:-$root/build}
# Paths under the checkout are hashed relative to it, so clones and worktrees share ccache hits.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
# Debug information names the build folder; leaving it out of the hash lets those hits happen.
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
# Configure once (run.sh and test.sh share this configuration), or again when the CI
# switches are given: ZENTROVA_WERROR=ON turns warnings into errors (CI); ZENTROVA_SANITIZE=ON
# builds with AddressSanitizer and UndefinedBehaviorSanitizer (scripts/test-sanitized.sh).
#
# Ninja, not Makefiles: with Makefiles Qt's moc JSON extraction runs on every build, and its
# new time stamp makes qmltyperegistrar and qmlcachegen redo every QML file each time; Ninja
# runs it only when a header changed. A tree configured for another generator starts over.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
if [ ! -f "$build/CMakeCache.txt" ] || [ -n "${ZENTROVA_WERROR:-}${ZENTROVA_SANITIZE:-}" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZENTROVA_WERROR="${ZENTROVA_WERROR:-OFF}" -DZENTROVA_SANITIZE="${ZENTROVA_SANITIZE:-OFF}" >/dev/null
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build" -j"${ZENTROVA_JOBS:-2}" "${targets[@]}"
