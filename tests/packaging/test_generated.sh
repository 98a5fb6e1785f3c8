#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The files CMake makes from the project's version and application id, in the
# build tree, against this script's own literals: a wrong value at the source
# must fail here, not move the expectation with it.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "$0")/../../scripts/common.sh"
build_dir=$1
version=1.00
file_version=1.0.0.0
file_version_commas=1,0,0,0
app_id=example.kelvarion.kelvarion
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
has_line() { grep -qxF -- "$2" "$1" || fail "$1 lacks the line: $2"; }

header="$build_dir/app/kelvarion_version.h"
has_line "$header" "#define KELVARION_VERSION \"$version\""
has_line "$header" "#define KELVARION_FILE_VERSION \"$file_version\""
has_line "$header" "#define KELVARION_APP_ID \"$app_id\""

rc="$build_dir/app/kelvarion.rc"
has_line "$rc" "FILEVERSION $file_version_commas"
has_line "$rc" "PRODUCTVERSION $file_version_commas"
has_line "$rc" "            VALUE \"FileVersion\", \"$file_version\\0\""
has_line "$rc" "            VALUE \"ProductVersion\", \"$version\\0\""

# What the program tells Qt: its UTF-16 string constants.
texts=$(strings -el "$build_dir/app/kelvarion")
text_has "$texts" -xF "$version" || fail "the program does not carry the version $version"
text_has "$texts" -xF "$app_id" || fail "the program does not carry the id $app_id"

[ "$failures" -eq 0 ] || exit 1
echo "1 passed, 0 failed"
