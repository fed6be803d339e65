#!/usr/bin/env bash
# Installs what is missing, configures and builds. The build tree is ./build unless
# ZENTROVA_BUILD_DIR names another one.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/deps.sh"
build=${ZENTROVA_BUILD_DIR:-$root/build}
# Paths under the checkout are hashed relative to it, so clones and worktrees share ccache hits.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
# Debug information names the build folder; leaving it out of the hash lets those hits happen.
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${ZENTROVA_JOBS:-2}"
