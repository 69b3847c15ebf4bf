#!/usr/bin/env bash
# Builds the libFuzzer targets of every parser of outside input (import readers, the exchange kit's
# upload checks, ingredient lines and their conversion, the recipe index) with clang under address and undefined-behaviour
# sanitizers in build-fuzz/, and runs each for a bounded time on its seed corpus in
# fuzz/corpus/<name>/; the import readers also start from the import tests' own sample files
# (tests/core/import/fixtures/), the page readers from the saved-page corpus (tests/core/import/webcorpus/).
# New inputs go to build-fuzz/corpus/; a fault leaves its input in build-fuzz/crashes/: turn it
# into a regular test (the kit's tests replay fuzz/regressions/server_*/).
#   scripts/fuzz.sh [seconds per target, default 60] [target names without fuzz_ ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(html html_work visible_page recipe_lines schema_json mealmaster paprika cooklang backup
                                     server_archive server_mail server_records kitchen food index serve_pages)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSAFFIN_FUZZ=ON -DSAFFIN_BUILD_TESTS=OFF -DSAFFIN_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j2 --target "${targets[@]/#/fuzz_}"
mkdir -p build-fuzz/crashes
status=0
for target in "${targets[@]}"; do
  scratch="build-fuzz/corpus/$target"
  mkdir -p "$scratch"
  seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds+=("fuzz/corpus/$target")
  case "$target" in
    html|schema_json|mealmaster|paprika|cooklang) seeds+=(tests/core/import/fixtures) ;;
    food) seeds+=(fuzz/corpus/kitchen) ;;
  esac
  case "$target" in
    html|html_work|visible_page) seeds+=(tests/core/import/webcorpus) ;;
  esac
  echo "== fuzz_$target for ${seconds}s"
  if ! "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="build-fuzz/crashes/$target-" -print_final_stats=1 "$scratch" "${seeds[@]}" \
      2>"build-fuzz/fuzz_$target.log"; then
    echo "fuzz_$target found a fault: see build-fuzz/fuzz_$target.log and build-fuzz/crashes/"
    status=1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build-fuzz/fuzz_$target.log" || true
done
exit $status
