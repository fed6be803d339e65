#!/usr/bin/env bash
# Fuzzes every reader of panel answers: builds the targets of fuzz/ (tree build-fuzz/, clang
# with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and runs each for the
# given number of seconds (default 60) on a corpus that starts from fuzz/seeds/<target>/.
# A crash, a sanitizer report or an input slower than 10 s fails the run; the input that
# caused it is kept in build-fuzz/findings/<target>/.
#   scripts/fuzz.sh           # every target, 60 s each
#   scripts/fuzz.sh 720       # every target, 12 minutes each
#   scripts/fuzz.sh 60 fuzz_list fuzz_guide
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_list fuzz_login fuzz_movie_details fuzz_series_details fuzz_guide fuzz_xmltv)

bash "$root/scripts/deps.sh"
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=$root/build-fuzz
export CCACHE_BASEDIR=$root
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
cmake --build "$build" -j"${ZENTROVA_JOBS:-2}" --target "${targets[@]}"

supp=$root/tools/sanitizers
export ASAN_OPTIONS=abort_on_error=1:suppressions=$supp/asan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp
status=0
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  findings=$build/findings/$target
  mkdir -p "$corpus" "$findings"
  echo "== $target: ${seconds} s"
  if ! "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$root/fuzz/seeds/$target" \
      2> "$build/$target.log"; then
    tail -n 40 "$build/$target.log"
    echo "$target: FAILED, inputs in ${findings#"$root"/}"
    status=1
  else
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)" "$build/$target.log" || true
  fi
done
exit $status
