#!/usr/bin/env bash
# Builds the engine, framework, audio and colouring test programs under ThreadSanitizer (the tsan
# preset, clang-19) and runs them, all four at once; any data race fails the run. The tests read the
# resources the test tree made (build/test/Resources; `make test` makes them).
#
#   bash tools/ci/run-tsan.sh [--build-only | --no-build]
set -euo pipefail
cd "$(dirname "$0")/../.."
mode="${1:-}"
programs=(engine framework audio colouring)

if [ "$mode" != "--no-build" ]; then
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan --target "${programs[@]/#/zelq_tests_}"
fi
[ "$mode" = "--build-only" ] && exit 0
if [ ! -d build/test/Resources ]; then
  cmake --preset test >/dev/null
  cmake --build --preset test --target zelq_resources
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
symbolizer="$(command -v llvm-symbolizer-19 || command -v llvm-symbolizer || true)"
[ -n "$symbolizer" ] && TSAN_OPTIONS+=" external_symbolizer_path=$symbolizer"
mkdir -p build/tsan/logs
pids=()
# Left out here, as the main run covers them: the kill test (it forks a saving child) and the tests
# that time a throttled transfer against libcurl's real-clock speed limit, which measure speed, not
# threads, and miss their marks under the sanitizer's slowdown.
skip="SavesSurviveAKill.*:WebRequests.GiveUpOnAStalledTransferButNotOnASlowOne"
skip+=":Download.ASlowDownloadThatKeepsMovingOutlastsTheTimeOut"
# Also the comparison of the window's line picture with the headless one: it compares two renderers'
# pixels, not threads, and this clang build's window picture differs from its headless one (the
# main run, which checks it, passes).
skip+=":LineDrawing.TheWindowShowsWhatTheHeadlessPictureShows"
for p in "${programs[@]}"; do
  (cd build/tsan/tests && "./zelq_tests_$p" --gtest_brief=1 --gtest_filter="-$skip") >"build/tsan/logs/$p.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  p="${programs[$i]}"
  if wait "${pids[$i]}"; then
    echo "tsan $p: $(grep -E '^\[  PASSED  \]' "build/tsan/logs/$p.log" || echo passed)"
  else
    echo "tsan $p: FAILED (build/tsan/logs/$p.log):"
    grep -E -A30 'WARNING: ThreadSanitizer|^\[  FAILED  \]' "build/tsan/logs/$p.log" | head -80 || tail -40 "build/tsan/logs/$p.log"
    failed=1
  fi
done
exit "$failed"
