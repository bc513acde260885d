#!/usr/bin/env bash
# The demo host loads a staged library beside itself on drive C: and shows the sample's lyrics.
#   demo_host_test.sh wine64|wine32 STAGE DEMO_HOST_DIR
# wine32 runs the i686 build in 32-bit Wine (scripts/lib.sh, wine32_start). It exits 77 (skipped)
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
    wine32_start || skip "$WINE32_WHY"
    run=("${WINE32_RUN[@]}")
    prefix=$WINE32_PREFIX
    seconds=$((WINE32_SLOW ? 60 : 20))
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
