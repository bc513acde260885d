#!/usr/bin/env bash
# The i686 system test program on the staged i686 library, in 32-bit Wine (scripts/lib.sh,
# wine32_start), with a GoogleTest filter:
#   i686_system_test.sh SYSTEM_TESTS_EXE FILTER
# It exits 77 (skipped) when that Wine cannot be had or the i686 tree is not built, never 0 unless the
# program reported every test it ran as passed.
set -uo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"
program=$1 filter=$2
skip() {
    echo "SKIPPED: $*"
    exit 77
}
# The i686 build is left out with TS_SKIP_I686.
[ -f "$program" ] || skip "no $program"
wine32_start || skip "$WINE32_WHY"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"${WINE32_RUN[@]}" "$program" --gtest_filter="$filter" >"$out" 2>&1
rc=$?
cat "$out"
[ "$rc" -eq 0 ] || exit "$rc"
# A crash can end a Wine process with 0.
grep -q '^\[  PASSED  \] [1-9]' "$out" && ! grep -q '^\[  FAILED  \]' "$out" || {
    echo "FAILED: the program ended with 0 without reporting its tests as passed"
    exit 1
}
