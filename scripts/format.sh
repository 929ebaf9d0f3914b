#!/usr/bin/env bash
# Formats every C++ file of the project as .clang-format says (the test format.clang_format
# checks it).
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format)
find src tests bench fuzz tools \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 "$format" -i
