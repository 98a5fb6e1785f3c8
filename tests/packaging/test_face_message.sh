#!/usr/bin/env bash
# The picture build tool, on a machine without Liberation Sans Narrow, stops and
# names the package that holds the face on this release:
#   tests/packaging/test_face_message.sh PICTURE_TOOL FONTCONFIG_FILE
set -euo pipefail
tool=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
version=$(. /etc/os-release && echo "${VERSION_ID%%.*}")
case $version in
    12) package=fonts-liberation ;;
    13) package=fonts-liberation-sans-narrow ;;
    *) echo "SKIP: Debian ${version:-of no number} is not a release this test knows the package of"; exit 77 ;;
esac
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
mkdir -m 700 "$out/runtime"
message=$(XDG_RUNTIME_DIR=$out/runtime FONTCONFIG_FILE=$2 "$tool" "$out/runs" 1 2>&1 >/dev/null) || status=$?
[ "$status" -eq 1 ] || fail "the tool ended with status $status: $message"
expected="The contact labels are drawn in Liberation Sans Narrow, which this machine lacks (fontconfig chose "
[[ $message == "$expected"*"): install the Debian package $package." ]] || fail "it said: $message"
[ ! -e "$out/runs" ] || fail "it wrote pictures: $(ls "$out/runs")"
echo "it said: $message"
