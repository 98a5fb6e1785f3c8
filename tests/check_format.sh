#!/usr/bin/env bash
# Fails when a C++ file of the project is not formatted as .clang-format says:
#   tests/check_format.sh CLANG_FORMAT SOURCE_DIR
# Build trees (folders with a CMakeCache.txt) are left out.
set -euo pipefail
clang_format=$1
src=$2
mapfile -d '' files < <(find "$src" -type d \( -name .git -o -exec test -e '{}/CMakeCache.txt' \; \) -prune \
    -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no C++ files under $src" >&2; exit 1; }
unformatted=()
for file in "${files[@]}"; do
    "$clang_format" --dry-run --Werror "$file" || unformatted+=("${file#"$src"/}")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "FAIL: not formatted: ${unformatted[*]}" >&2
    echo "Run from the source folder: $(basename "$clang_format") -i ${unformatted[*]}" >&2
    exit 1
fi
echo "${#files[@]} files formatted"
