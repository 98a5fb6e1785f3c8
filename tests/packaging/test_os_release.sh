#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Which os-release files scripts/common.sh takes for Debian: ID=debian, or a
# derivative that names debian among the words of ID_LIKE, quoted or not,
# read from the file named, else KELVARION_OS_RELEASE, else /etc/os-release:
#   tests/packaging/test_os_release.sh SOURCE_DIR
set -euo pipefail
src=$1
# shellcheck source=scripts/common.sh
source "$src/scripts/common.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name|Debian or not|the file's lines (\n between them)
cases=(
    "Debian, unquoted|debian|ID=debian\nVERSION_ID=13"
    "Debian, quoted|debian|ID=\"debian\""
    "Debian, single-quoted|debian|ID='debian'"
    "Ubuntu, unquoted ID_LIKE|debian|NAME=\"Ubuntu\"\nID=ubuntu\nID_LIKE=debian"
    "Mint, debian second in ID_LIKE|debian|ID=linuxmint\nID_LIKE=\"ubuntu debian\""
    "Raspberry Pi OS, debian first in ID_LIKE|debian|ID=raspbian\nID_LIKE=\"debian raspbian\""
    "Rocky, ID_LIKE without debian|not|ID=\"rocky\"\nID_LIKE=\"rhel centos fedora\""
    "Fedora, unquoted|not|ID=fedora\nVERSION_ID=40"
    "debian as part of a word in ID_LIKE|not|ID=example\nID_LIKE=\"debianish notdebian\""
    "debian in another key|not|ID=arch\nNAME=\"debian\"\nVARIANT_ID=debian"
    "Debian's ID as another case|not|ID=Debian"
    "no ID at all|not|NAME=\"Linux\""
)
# The caller's own values never count.
export ID=debian ID_LIKE=debian
for case in "${cases[@]}"; do
    IFS='|' read -r name expected lines <<<"$case"
    printf '%b\n' "$lines" >"$work/os-release"
    got=not
    names_debian "$work/os-release" && got=debian
    [ "$got" = "$expected" ] || fail "$name: taken as $got, not $expected"
    # Named by KELVARION_OS_RELEASE alike.
    got=not
    KELVARION_OS_RELEASE=$work/os-release names_debian && got=debian
    [ "$got" = "$expected" ] || fail "$name, through KELVARION_OS_RELEASE: taken as $got, not $expected"
    echo "$name: $got"
done
names_debian "$work/none" && fail "a missing os-release was taken for Debian"
[ "$ID" = debian ] || fail "names_debian changed the caller's ID to $ID"
echo "no os-release: not"
