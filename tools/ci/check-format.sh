#!/usr/bin/env bash
# Fails when a tracked file still holds merge-conflict markers, or a tracked C++ file is not
# formatted as .clang-format says (`make format` fixes that).
set -euo pipefail
cd "$(dirname "$0")/../.."
if git grep -n -E '^(<<<<<<<|>>>>>>>) ' -- ':!*.md'; then
  echo "Merge-conflict markers left in the files above" >&2
  exit 1
fi
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "Formatting: clean"
