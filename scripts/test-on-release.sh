#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the README's two commands as a new user would, on a fresh Debian tree
# of the given release, from a clean clone of the current commit:
#   scripts/test-on-release.sh RELEASE        (bookworm, trixie, or forky
#                                              alias testing)
# As root (debootstrap, chroot and mount need it). In order:
#  1. debootstrap --variant=minbase RELEASE, nothing else installed (with
#     Debian's sid script where this debootstrap has none for RELEASE);
#  2. ./run.sh, with the program shown on a private Xvfb of this machine's:
#     it must start and end with status 0 on Exit, and it may install no
#     package of the [test] section (one that a [build] package depends on
#     comes with it, and is named);
#  3. ./test.sh, both passes, whose summaries and skipped tests (with their
#     reasons) are printed at the end;
#  4. the packages built there from debian/ (apt-get build-dep ./, then
#     dpkg-buildpackage), the .deb installed with that release's apt, its
#     Depends checked for that release's package of each face, the smoke test
#     of debian/tests/control run on it with only the programs its Depends
#     bring, lintian's report printed.
# Every mount and the tree are removed at the end, also when a step fails.
# KELVARION_CHROOT_DIR names where the tree is made (default /var/tmp); the
# log of every step is kept beside it, in kelvarion-RELEASE.log.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
release=${1:?usage: $0 RELEASE (bookworm, trixie, forky or testing)}
mirror=http://deb.debian.org/debian
base=${KELVARION_CHROOT_DIR:-/var/tmp}
log=$base/kelvarion-$release.log
main_title="Kelvarion V01"

say() { echo "[$release $(date -u +%H:%M:%S)] $*"; }
fail() { say "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "run as root: debootstrap, chroot and mount need it"
case $release in bookworm | trixie | forky | testing) ;; *) fail "not a release this project is tested on: $release" ;; esac
for tool in Xvfb xdotool git; do
    command -v "$tool" >/dev/null || fail "$tool is missing here (./test.sh installs it)"
done
if ! command -v debootstrap >/dev/null; then
    say "installing debootstrap"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap >/dev/null \
        || { apt-get update -q >/dev/null \
            && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap >/dev/null; }
fi
commit=$(git -C "$root" rev-parse HEAD)

mkdir -p "$base"
tree=$(mktemp -d "$base/kelvarion-$release.XXXXXX")
# The tree's root as a system's is, not mktemp's 0700: the tests run
# compositors as a user of their own, who must reach the system's files.
chmod 0755 "$tree"
mounts=()
xvfb=""
: >"$log"

# Ends what runs inside the tree and this script's own jobs, unmounts in
# reverse order, and removes the tree only when nothing is mounted under it
# any longer.
cleanup() {
    local status=$? pid i
    trap - INT TERM
    for pid in $(jobs -p) $xvfb; do
        kill "$pid" 2>/dev/null
    done
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$tree" ] && kill -KILL "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -f "$tree.window"
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true
    done
    if grep -qF " $tree/" /proc/self/mounts; then
        say "still mounted under $tree, left in place: $(grep -F " $tree/" /proc/self/mounts | cut -d' ' -f2 | paste -sd' ')" >&2
    else
        rm -rf --one-file-system "$tree"
    fi
    [ "$status" -eq 0 ] || say "failed; the log: $log" >&2
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Runs a command as a job and waits for it, so that a signal to this script
# ends the wait at once (bash runs traps only between commands).
run() {
    "$@" &
    wait $!
}

mount_in() { # mount_in TARGET MOUNT-ARGUMENTS...
    local target=$tree$1
    shift
    [ -e "$target" ] || mkdir -p "$target"
    mount "$@" "$target"
    mounts+=("$target")
}

# Runs a command in the tree as a new user's root shell would, seeing only
# the tree's processes, as on a machine of its own: the tests that look for a
# program already running (Orca runs once a user) must not find this
# machine's. A shell is the namespace's first process, so that the command
# is not: the first ignores the signals it has no handler for.
in_tree() {
    unshare --pid --fork --kill-child --mount-proc="$tree/proc" \
        chroot "$tree" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/sh -c '"$@"; exit $?' sh "$@"
}

# shellcheck source=scripts/common.sh
source "$root/scripts/common.sh"
# shellcheck source=scripts/window-wait.sh
source "$root/scripts/window-wait.sh"

# Starts a command in the tree on the private display, waits for the main
# window, presses Exit with the keyboard and checks the exit status.
start_and_exit() { # start_and_exit WHAT TIMEOUT COMMAND...
    local what=$1 timeout=$2 pid id status
    shift 2
    in_tree /bin/sh -c "DISPLAY=:$display exec \"\$@\"" sh "$@" >>"$log" 2>&1 &
    pid=$!
    run wait_for_window ":$display" "$pid" "$timeout" "$main_title" >"$tree.window" || {
        status=$?
        if [ "$status" -eq 2 ]; then
            status=0
            wait "$pid" || status=$?
            tail -n 40 "$log" | sed "s/^/[$release] log: /" >&2
            fail "$what: ended with status $status before its window \"$main_title\" opened (the log's last lines above)"
        fi
        kill "$pid" 2>/dev/null
        fail "$what: no window \"$main_title\" within $timeout s"
    }
    id=$(cat "$tree.window")
    rm -f "$tree.window"
    # No window manager: the keyboard goes where XSetInputFocus puts it.
    DISPLAY=:$display timeout 30 xdotool windowfocus --sync "$id" key --clearmodifiers space \
        || fail "$what: could not press Exit"
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "$what: ended with status $status"
    say "$what: the window opened, and Exit ended it with status 0"
}

started=$(date +%s)
# Debian 12's debootstrap knows no release after trixie; testing is made the
# way sid is.
script=()
scripts=/usr/share/debootstrap/scripts
[ -e "$scripts/$release" ] || script=("$scripts/sid")
say "debootstrap --variant=minbase $release in $tree${script[*]:+, with ${script[*]}}"
run debootstrap --variant=minbase "$release" "$tree" "$mirror" "${script[@]}" >>"$log" 2>&1 || fail "debootstrap (see $log)"
say "tree made in $(($(date +%s) - started)) s"
case $release in
    forky | testing)
        # Testing's Release file is renewed only when testing changes, and is
        # at times past its Valid-Until; accepted in this tree alone.
        echo 'Acquire::Check-Valid-Until "false";' >"$tree/etc/apt/apt.conf.d/99kelvarion-valid-until"
        ;;
esac
mount_in /proc -t proc proc
mount_in /sys -t sysfs sysfs
mount_in /dev --bind /dev
mount_in /dev/pts --bind /dev/pts
mount_in /dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs
cp /etc/resolv.conf "$tree/etc/resolv.conf"

# A private X server here, its socket alone made visible in the tree. Not
# reset when its last client leaves: a query that comes during a reset is
# never answered, and the wait for the window polls with one client at a time.
runtime=$(mktemp -d)
mkfifo "$runtime/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$runtime/display" >/dev/null 2>&1 &
xvfb=$!
read -r display <"$runtime/display"
rm -rf "$runtime"
mkdir -p "$tree/tmp/.X11-unix"
touch "$tree/tmp/.X11-unix/X$display"
mount_in "/tmp/.X11-unix/X$display" --bind "/tmp/.X11-unix/X$display"

git clone -q --no-local "$root" "$tree/root/kelvarion"
git -C "$tree/root/kelvarion" checkout -q --detach "$commit"
say "clean clone of ${commit:0:12} in /root/kelvarion"

step=$(date +%s)
say "./run.sh"
start_and_exit "./run.sh" 3600 /bin/sh -c 'cd /root/kelvarion && exec ./run.sh'
say "./run.sh took $(($(date +%s) - step)) s"
# A [test] package that a [build] one depends on (fontconfig) comes with it;
# one that ./run.sh asked for itself would be marked as installed by hand.
asked=$(in_tree apt-mark showmanual)
brought=()
for pkg in $(in_tree /root/kelvarion/scripts/debian-packages.sh test); do
    [ "$(in_tree dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" = "install ok installed" ] || continue
    text_has "$asked" -x "$pkg" && fail "./run.sh installed $pkg, of the [test] section"
    brought+=("$pkg")
done
say "no package of the [test] section installed by ./run.sh${brought[*]:+; brought by [build] packages: ${brought[*]}}"

step=$(date +%s)
say "./test.sh"
test_status=0
run in_tree /bin/sh -c 'cd /root/kelvarion && ./test.sh' >>"$log" 2>&1 || test_status=$?
say "./test.sh took $(($(date +%s) - step)) s, status $test_status"
summaries=$(grep -E '^[0-9]+% tests passed' "$log" || true)
# Each pass's summary, then the tests it skipped, whole or in part, and why.
grep -E '^([0-9]+% tests passed|Skipped: |Passed with a case skipped: )' "$log" | sed "s/^/[$release] /" || true
if [ "$test_status" -ne 0 ]; then
    grep -E '^\s*[0-9]+ - .*\((Failed|Timeout|Not Run|SEGFAULT|Subprocess aborted)\)' "$log" | sed "s/^/[$release] /" >&2 || true
    # What the failed tests said of why (ctest shows only a failed test's output).
    grep -E '^(FAIL|FAIL!  |AssertionError): ' "$log" | sort -u | sed "s/^/[$release] /" >&2 || true
    fail "./test.sh ended with status $test_status"
fi
[ "$(echo "$summaries" | grep -c '100% tests passed')" -eq 2 ] || fail "not both passes of ./test.sh ran and passed"

step=$(date +%s)
say "the package: built from debian/, installed with apt, its smoke test run"
run in_tree /bin/sh -c 'cd /root/kelvarion && DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q ./' \
    >>"$log" 2>&1 || fail "apt-get build-dep ./"
run in_tree /bin/sh -c 'cd /root/kelvarion && dpkg-buildpackage -us -uc -b' >>"$log" 2>&1 || fail "dpkg-buildpackage"
changes=$(cd "$tree/root" && ls kelvarion_*.changes) || fail "dpkg-buildpackage made no .changes"
say "built: $(cd "$tree/root" && ls kelvarion*.deb | paste -sd' ')"
run in_tree /bin/sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends /root/kelvarion_*.deb' \
    >>"$log" 2>&1 || fail "installing the package"
depends=$(in_tree dpkg-query -W -f='${Depends}' kelvarion)
say "Depends: $depends"
say "faces: $(in_tree dpkg-query -W -f='${Package} ${Version}\n' fonts-liberation fonts-liberation-sans-narrow 2>/dev/null | paste -sd, -)"
# The release's own package of each face, as dpkg finds it here.
faces=$(in_tree /root/kelvarion/scripts/check-face-depends.sh "$depends" 2>&1) \
    || fail "the package's Depends, for this release's faces: $faces"
# What the smoke test depends on, as autopkgtest would install it; it is run
# with the programs of those packages alone (and of the smallest Debian's).
test_depends=$(sed -n 's/^Depends: *//p' "$tree/root/kelvarion/debian/tests/control" | tr -d ' ' | tr ',' ' ')
run in_tree /bin/sh -c "DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $test_depends" \
    >>"$log" 2>&1 || fail "installing the smoke test's Depends: $test_depends"
run in_tree /bin/sh -c 'cd /root/kelvarion && scripts/run-smoke-test.sh' >"$tree/root/smoke.log" 2>&1 \
    || { cat "$tree/root/smoke.log" >>"$log"; fail "the smoke test: $(tail -n 3 "$tree/root/smoke.log")"; }
sed "s/^/[$release] smoke: /" "$tree/root/smoke.log"
cat "$tree/root/smoke.log" >>"$log"
lintian_version=$(in_tree lintian --version)
lintian_status=0
in_tree lintian --fail-on error,warning --pedantic -I --display-experimental "/root/$changes" >"$tree/root/lintian.log" 2>&1 \
    || lintian_status=$?
say "$lintian_version on $changes, its notes: $(grep -cvE '^running with root' "$tree/root/lintian.log" || true)"
grep -vE '^running with root' "$tree/root/lintian.log" | sed "s/^/[$release] lintian: /" || true
[ "$lintian_status" -eq 0 ] || fail "lintian found errors or warnings"
say "the package took $(($(date +%s) - step)) s"
say "done in $(($(date +%s) - started)) s"
