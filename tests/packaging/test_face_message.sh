#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The picture build tool, on a machine without a face the pictures are drawn
# in, stops and says which face is missing, which fontconfig chose instead (or
# that it found none), and what to install: the Debian package of this
# release on Debian and its derivatives, the face elsewhere:
#   tests/packaging/test_face_message.sh PICTURE_TOOL WITHOUT_NARROW_CONF DEJAVU_ONLY_CONF
set -euo pipefail
tool=$1 without_narrow=$2 dejavu_only=$3
os_releases=$(cd "$(dirname "$0")" && pwd)/os-release
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir -m 700 "$out/runtime"

# The package that holds Liberation Sans Narrow on the release the tool was
# built on, and the face that stands in for each missing one there.
# shellcheck source=scripts/common.sh
source "$(dirname "$0")/../../scripts/common.sh"
if ! names_debian /etc/os-release; then
    echo "SKIP: not on Debian or a derivative: the tool was built with no Debian package to name"
    exit 77
fi
if [ "$(debian_release_number /etc/os-release)" -lt 13 ]; then
    narrow_package=fonts-liberation serif=DejaVu\ Serif sans=DejaVu\ Sans
else
    narrow_package=fonts-liberation-sans-narrow serif='' sans=''
fi
# Another release's fontconfig may order the stand-ins otherwise: there any face will do.
chose() { echo "fontconfig chose ${1:-*} in its place"; }

cat >"$out/none.conf" <<EOF
<?xml version="1.0"?>
<fontconfig><cachedir>$out/cache</cachedir></fontconfig>
EOF

table="The table picture is drawn in Liberation Serif, which this machine lacks"
labels="The contact labels are drawn in Liberation Sans Narrow, which this machine lacks"
# name|os-release|font set|message (a glob where the stand-in may vary)
cases=(
    "labels, Debian|/etc/os-release|$without_narrow|$labels ($(chose "$sans")): install the Debian package $narrow_package."
    "labels, Arch|$os_releases/arch|$without_narrow|$labels ($(chose "$sans")): install the package of this system that holds Liberation Sans Narrow."
    "table, Fedora|$os_releases/fedora-40|$dejavu_only|$table ($(chose "$serif")): install the package of this system that holds Liberation Serif."
    "no face, Ubuntu|$os_releases/ubuntu-24.04|$out/none.conf|$table (fontconfig found no face at all): install the Debian package fonts-liberation."
)
for case in "${cases[@]}"; do
    IFS='|' read -r name os_release fonts expected <<<"$case"
    status=0
    message=$(XDG_RUNTIME_DIR=$out/runtime KELVARION_OS_RELEASE=$os_release FONTCONFIG_FILE=$fonts \
              "$tool" "$out/runs" 1 2>&1 >/dev/null) || status=$?
    [ "$status" -eq 1 ] || fail "$name: the tool ended with status $status: $message"
    # shellcheck disable=SC2053
    [[ $message == $expected ]] || fail "$name: it said: $message"
    [ ! -e "$out/runs" ] || fail "$name: it wrote pictures: $(ls "$out/runs")"
    echo "$name: $message"
done
