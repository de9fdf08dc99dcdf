#!/usr/bin/env bash
# Builds the fuzz programs (the fuzz preset, clang-19) and runs them all at once for SECONDS each
# (30 by default), each from its seed corpus in fuzz/corpus/<name> plus what earlier runs kept in
# build/fuzz/corpus/<name>. Fails when one finds a crash, a leak, undefined behaviour or a time-out;
# the input that did it is left in build/fuzz/artifacts/<name>/.
#
#   bash tools/ci/run-fuzzers.sh [--build-only | --no-build] [SECONDS] [NAME...]
#   e.g. run-fuzzers.sh 300 sound_clip image
set -euo pipefail
cd "$(dirname "$0")/../.."
mode=""
case "${1:-}" in --build-only | --no-build) mode="$1" && shift ;; esac
seconds="${1:-30}"
shift || true

if [ "$mode" != "--no-build" ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --target zelq_fuzzers
fi
[ "$mode" = "--build-only" ] && exit 0

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for exe in build/fuzz/fuzz/zelq_fuzz_*; do names+=("${exe##*/zelq_fuzz_}"); done
fi

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" UBSAN_OPTIONS="print_stacktrace=1"
symbolizer="$(command -v llvm-symbolizer-19 || command -v llvm-symbolizer || true)"
[ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH="$symbolizer"
mkdir -p build/fuzz/logs
pids=()
for name in "${names[@]}"; do
  mkdir -p "build/fuzz/corpus/$name" "build/fuzz/artifacts/$name"
  "build/fuzz/fuzz/zelq_fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/$name/" "build/fuzz/corpus/$name" "fuzz/corpus/$name" \
    >"build/fuzz/logs/$name.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!pids[@]}"; do
  name="${names[$i]}"
  log="build/fuzz/logs/$name.log"
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "fuzz $name: clean, ${runs:-?} runs in ${seconds} s"
  else
    echo "fuzz $name: FAILED; the input is in build/fuzz/artifacts/$name/, the log in $log:"
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written|^    #[0-9]+ ' "$log" | head -40 || tail -40 "$log"
    failed=1
  fi
done
exit "$failed"
