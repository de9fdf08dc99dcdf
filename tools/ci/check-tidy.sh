#!/usr/bin/env bash
# Runs clang-tidy-19 with .clang-tidy over every C++ source of the project, in parallel, on the
# compile commands of the test build (`make test` writes them). Fails on any finding.
#   bash tools/ci/check-tidy.sh [build folder, default build/test] [file regex, default all]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/test}"
files="${2:-$(pwd)/(app|audio|colouring|content|engine|engagement|framework|games|music|shell|tests|tools)/.*\.cpp$}"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "No $build/compile_commands.json: build the test tree first (make test)." >&2
  exit 1
fi
jobs="${ZELQ_TIDY_JOBS:-$(nproc)}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! run-clang-tidy-19 -p "$build" -j "$jobs" -quiet -clang-tidy-binary "$(command -v clang-tidy-19)" "$files" >"$log" 2>&1; then
  grep -E 'error:|warning:|note:' -A3 "$log" | grep -v '^--$' | head -200 >&2 || cat "$log" >&2
  echo "clang-tidy: findings above (fix them, or NOLINT(check) with the reason on the line)" >&2
  exit 1
fi
echo "clang-tidy: clean"
