#!/usr/bin/env bash
# Fuzzes the exchange kit's checks of mailed uploads (MIME, zip, records, pictures) with libFuzzer
# under address and undefined-behaviour sanitizers, for a bounded time per target.
#   scripts/fuzz-server.sh [seconds per target, default 60]
# Builds in build-fuzz/ with clang. New inputs go to build-fuzz/corpus/, never into the repository;
# a crash leaves its input in build-fuzz/ (crash-*): copy it to fuzz/server/regressions/<target>/,
# where the regular tests (test_server) replay it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSAFFIN_FUZZ=ON -DSAFFIN_BUILD_TESTS=OFF -DSAFFIN_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j2 --target fuzz_server_archive fuzz_server_mail fuzz_server_records
for target in archive mail records; do
  mkdir -p "build-fuzz/corpus/$target" "fuzz/server/regressions/$target"
  echo "Fuzzing $target for ${seconds}s"
  (cd build-fuzz && "fuzz/server/fuzz_server_$target" -max_total_time="$seconds" -max_len=65536 \
    -rss_limit_mb=2048 -timeout=10 "corpus/$target" "../fuzz/server/corpus/$target" \
    "../fuzz/server/regressions/$target")
done
