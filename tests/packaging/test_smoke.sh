#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The package's smoke test (debian/tests/smoke), checked: with no programs
# but those debian/tests/control's Depends bring, it passes on the program;
# against a stand-in whose element's window is titled otherwise than
# "Fe Железо", even only in case, it fails, naming iron's window; against one
# titled so, it passes, so that the stand-in reaches every step.
#   tests/packaging/test_smoke.sh SOURCE_DIR PROGRAM PYTHON
set -euo pipefail
src=$1 program=$2 python=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
servers=()
cleanup() {
    local pid
    for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# As autopkgtest runs it, on the program built here: Debian's packages only.
if command -v dpkg-query >/dev/null && command -v apt-cache >/dev/null; then
    KELVARION=$program "$src/scripts/run-smoke-test.sh" >"$work/depends.log" 2>&1 \
        || { cat "$work/depends.log" >&2; fail "the smoke test with its Depends alone"; }
    sed 's/^/with its Depends alone: /' "$work/depends.log"
else
    echo "SKIPPED CASE: the smoke test with its Depends alone: no dpkg and apt here to find them"
fi

# name|the element's window's title|passes or fails. The titles the search
# finds (case aside) fail at once; the others once the wait is out.
cases=(
    "iron's title|Fe Железо|passes"
    "the name alone|Железо|fails"
    "another element's symbol|Mn Железо|fails"
    "the symbol in small letters|fe Железо|fails"
    "in capitals|FE ЖЕЛЕЗО|fails"
    "a space after it|Fe Железо |fails"
)
# Each on a display of its own, side by side.
for i in "${!cases[@]}"; do
    IFS='|' read -r name title expected <<<"${cases[i]}"
    mkfifo "$work/display-$i"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display-$i" >/dev/null 2>&1 &
    servers+=($!)
    read -r display <"$work/display-$i"
    printf '#!/bin/sh\nexec "%s" "%s" "Kelvarion V01" "%s"\n' "$python" "$src/tests/packaging/smoke_stand_in.py" "$title" \
        >"$work/stand-in-$i"
    chmod +x "$work/stand-in-$i"
    # Long enough for the stand-in's main window on a busy machine, short
    # enough to be waited out where no title matches.
    wait=10
    [ "$expected" = fails ] || wait=60
    (
        status=0
        DISPLAY=:$display KELVARION_SMOKE_DISPLAY=1 KELVARION_SMOKE_WAIT=$wait LANG=C.UTF-8 KELVARION="$work/stand-in-$i" \
            "$src/debian/tests/smoke" >"$work/log-$i" 2>&1 || status=$?
        echo "$status" >"$work/status-$i"
    ) &
done
for i in "${!cases[@]}"; do
    while [ ! -s "$work/status-$i" ]; do sleep 0.1; done
done
for i in "${!cases[@]}"; do
    IFS='|' read -r name title expected <<<"${cases[i]}"
    status=$(cat "$work/status-$i")
    said=$(grep '^FAIL: ' "$work/log-$i" || true)
    if [ "$expected" = passes ]; then
        [ "$status" -eq 0 ] || fail "$name: the smoke test failed on a stand-in titled \"$title\": $(cat "$work/log-$i")"
    else
        [ "$status" -ne 0 ] || fail "$name: the smoke test accepted iron's window titled \"$title\""
        # Failed at iron's window, not before: the stand-in's main window was found.
        [[ $said == *"iron"* ]] || fail "$name: the smoke test failed before iron's window: $said"
    fi
    echo "$name (\"$title\"): the smoke test $expected${said:+: $said}"
done
