#!/usr/bin/env bash
# Builds the libFuzzer targets of the import readers with clang under sanitizers (in build-fuzz/)
# and runs each for a bounded time on its seed corpus. A fault leaves its input in
# build-fuzz/crashes/; turn it into a regular test. Usage: scripts/fuzz.sh [seconds per reader]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
readers=(html schema_json mealmaster paprika cooklang)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSAFFIN_FUZZ=ON -DSAFFIN_BUILD_TESTS=OFF -DSAFFIN_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j2 --target "${readers[@]/#/fuzz_}"
mkdir -p build-fuzz/crashes
status=0
for reader in "${readers[@]}"; do
  # New inputs go to a scratch corpus; the seeds in the repository stay as they are.
  scratch="build-fuzz/corpus/$reader"
  mkdir -p "$scratch"
  echo "== fuzz_$reader for ${seconds}s"
  if ! "build-fuzz/fuzz/fuzz_$reader" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="build-fuzz/crashes/$reader-" -print_final_stats=1 "$scratch" "fuzz/corpus/$reader" \
      2>"build-fuzz/fuzz_$reader.log"; then
    echo "fuzz_$reader found a fault: see build-fuzz/fuzz_$reader.log and build-fuzz/crashes/"
    status=1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build-fuzz/fuzz_$reader.log" || true
done
exit $status
