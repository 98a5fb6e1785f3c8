#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when a C++ file of the project is not formatted as .clang-format says:
#   tests/check_format.sh CLANG_FORMAT SOURCE_DIR
# In a git checkout the files are those git tracks or would track (build
# trees are ignored); elsewhere, every C++ file outside a build tree.
set -euo pipefail
clang_format=$1
src=$2
# .clang-format was written for and is checked with clang-format 14 (Debian
# 12's). Other major versions format some constructs differently (19 puts a
# short "~Name() override" destructor on one line), so with another the check
# is skipped, saying which was found, rather than failing correct code.
style_major=14
found=$("$clang_format" --version | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p')
if [ "$found" != "$style_major" ]; then
    echo "SKIP: $clang_format is clang-format ${found:-of an unknown version}; the style is checked with" \
        "clang-format $style_major (Debian 12: apt-get install clang-format-$style_major)"
    exit 77
fi
if command -v git >/dev/null && [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$src" ]; then
    mapfile -d '' files < <(git -C "$src" ls-files -z -co --exclude-standard '*.cpp' '*.h' | sort -zu \
        | while IFS= read -r -d '' file; do [ -f "$src/$file" ] && printf '%s\0' "$src/$file"; done)
else
    mapfile -d '' files < <(find "$src" -type d \( -name .git -o -exec test -e '{}/CMakeCache.txt' \; \) -prune \
        -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
fi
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
