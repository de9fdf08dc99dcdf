#!/usr/bin/env bash
# Fails when a tracked C++ file is not formatted as .clang-format says; `make format` fixes it.
set -euo pipefail
cd "$(dirname "$0")/../.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "Formatting: clean"
