#!/usr/bin/env bash
# The demo host loads a staged library beside itself on drive C: and shows the sample's lyrics.
#   demo_host_test.sh wine64|wine32 STAGE DEMO_HOST_DIR
# wine32 runs the i686 build in 32-bit Wine: natively where the kernel runs 32-bit programs, else
# under qemu-i386 (scripts/wine32-setup.sh, kept in ~/.cache/tunestrand/wine32). It exits 77 (skipped)
# when that Wine is not installed or the emulator cannot be fetched, never 0.
set -uo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"
kind=$1 stage=$2 host_dir=$3
skip() {
    echo "SKIPPED: $*"
    exit 77
}
missing() {
    # The i686 build is left out with TS_SKIP_I686.
    [ "$kind" = wine32 ] && skip "$*"
    echo "FAILED: $*"
    exit 1
}
[ -f "$stage/Tunestrand.dll" ] || missing "no $stage/Tunestrand.dll"
[ -f "$host_dir/tunestrand-demo-host.exe" ] || missing "no demo host in $host_dir"

case $kind in
wine64)
    wine_env
    run=("$WINELOADER")
    prefix=$WINEPREFIX
    seconds=15
    ;;
wine32)
    dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'ok installed' ||
        skip "wine32:i386 is not installed (scripts/test installs it unless TS_SKIP_I686 is set)"
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/tunestrand/wine32
    # TS_WINE32_QEMU=1 takes the emulator even where the kernel runs 32-bit programs.
    if [ -z "${TS_WINE32_QEMU:-}" ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
        prefix=$cache-native
        mkdir -p "$(dirname "$cache")"
        # The prefix is one per user, and the library admits one instance per prefix: runs of other
        # checkouts wait their turn.
        exec 9>"$prefix.lock"
        flock 9
        run=(env WINEARCH=win32 WINEPREFIX="$prefix" WINELOADER=/usr/lib/wine/wine
            WINESERVER=/usr/lib/wine/wineserver64 WINEDEBUG=-all
            WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe,winedbg.exe=' /usr/lib/wine/wine)
        [ -d "$prefix" ] || timeout 240 "${run[@]}" wineboot -i >/dev/null 2>&1 || skip "cannot boot a win32 prefix"
        seconds=20
    else
        mkdir -p "$(dirname "$cache")"
        exec 9>"$cache.lock"
        flock 9
        if [ ! -x "$cache/run" ] || [ ! -x "$cache/usr/bin/qemu-i386" ]; then
            rm -rf "$cache"
            sh "$TS_ROOT/scripts/wine32-setup.sh" "$cache" >"$cache.log" 2>&1 || {
                tail -5 "$cache.log"
                rm -rf "$cache"
                skip "the emulator could not be fetched or set up (see $cache.log)"
            }
        fi
        prefix=$cache/prefix
        run=("$cache/run")
        seconds=60
    fi
    ;;
*) echo "usage: demo_host_test.sh wine64|wine32 STAGE DEMO_HOST_DIR"; exit 1 ;;
esac

name=ts-demo-host-$$
dest=$prefix/drive_c/$name
stage_demo "$dest" "$stage" "$host_dir"
log=$(mktemp)
trap 'rm -rf "$dest" "$log"' EXIT
# The window closes itself after the time given: HM_STOP and FreeLibrary must then end the process
# with 0.
timeout $((seconds + 60)) "${run[@]}" "C:\\$name\\tunestrand-demo-host.exe" --seconds "$seconds" --seek 4000 \
    --screenshot-ready >"$log" 2>&1
rc=$?
cat "$log"
grep -q '^lyrics showing: ' "$log" || { echo "FAILED: no lyrics showed"; exit 1; }
[ "$rc" -eq 0 ] || { echo "FAILED: the demo host ended with $rc"; exit 1; }
