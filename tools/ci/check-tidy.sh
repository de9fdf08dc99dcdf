#!/usr/bin/env bash
# Runs clang-tidy-19 with .clang-tidy on the compile commands of the test build (`make test` writes
# them) and fails on any finding. A file takes about 10 s, so by default only the sources changed
# since the base are checked: those changed from where the branch left main, or on main itself
# what its last commit brought (a merge: the whole branch), with uncommitted changes. A changed
# header brings the source of the same name. --all checks every source (minutes on all cores).
#   bash tools/ci/check-tidy.sh [--all] [build folder, default build/test]
#   ZELQ_TIDY_BASE=<commit> sets the base; ZELQ_TIDY_JOBS the parallel runs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/../.."
all=0
if [ "${1:-}" = "--all" ]; then
  all=1
  shift
fi
build="${1:-build/test}"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "No $build/compile_commands.json: build the test tree first (make test)." >&2
  exit 1
fi
dirs='(app|audio|colouring|content|engine|engagement|framework|games|music|shell|tests|tools)'

files=()
if [ "$all" = 1 ]; then
  files=("$(pwd)/$dirs/.*\.cpp\$")
else
  base="${ZELQ_TIDY_BASE:-}"
  if [ -z "$base" ]; then
    base="$(git merge-base HEAD main 2>/dev/null || true)"
    if [ -z "$base" ]; then
      echo "clang-tidy: no main branch to compare with; checking every source" >&2
      exec bash "$0" --all "$build"
    fi
    [ "$base" = "$(git rev-parse HEAD)" ] && base="$(git rev-parse 'HEAD^1' 2>/dev/null || echo "$base")"
  fi
  declare -A seen=()
  while IFS= read -r f; do
    case "$f" in
      *.h) f="${f%.h}.cpp" ;;
      *.cpp) ;;
      *) continue ;;
    esac
    [[ "$f" =~ ^$dirs/ ]] && [ -f "$f" ] && [ -z "${seen[$f]:-}" ] || continue
    seen[$f]=1
    files+=("$(pwd)/$f\$")
  done < <(git diff --name-only --diff-filter=d "$base" --)
  if [ "${#files[@]}" = 0 ]; then
    echo "clang-tidy: no changed sources since $(git rev-parse --short "$base")"
    exit 0
  fi
  echo "clang-tidy: ${#files[@]} sources changed since $(git rev-parse --short "$base")"
fi

jobs="${ZELQ_TIDY_JOBS:-$(nproc)}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! run-clang-tidy-19 -p "$build" -j "$jobs" -quiet -clang-tidy-binary "$(command -v clang-tidy-19)" "${files[@]}" >"$log" 2>&1; then
  grep -E 'error:|warning:|note:' -A3 "$log" | grep -v '^--$' | head -200 >&2 || cat "$log" >&2
  echo "clang-tidy: findings above (fix them, or NOLINT(check) with the reason on the line)" >&2
  exit 1
fi
echo "clang-tidy: clean"
