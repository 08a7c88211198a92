#!/usr/bin/env bash
# Checks scripts/run as a user meets it, without a display: the card report
# read and saved through its Save As box, and the saved file replayed by
# scripts/virtual-card setup; a scenario with a misspelt key refused before
# anything is set up, naming the user's own file; a run that takes another
# turn, with a picture of each box it met and its outcome in its last
# lines. One line "ok   name" or "FAIL name: ..." per check.
#
#   tests/wine/run_check.sh    (RUN_CHECK_PREFIX: the prefix the saved
#                               report is set up in, default
#                               build/run-check-prefix)
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
PREFIX=$(realpath -m "${RUN_CHECK_PREFIX:-$ROOT/build/run-check-prefix}")
RUN_DIR=$ROOT/build/run
failures=0

# shellcheck source=tests/wine/expect.sh
. "$ROOT/tests/wine/expect.sh"

# scripts/run without a display, its last lines and its status.
run() {
    local output status=0
    output=$(env -u DISPLAY "$ROOT/scripts/run" "$@" 2>&1) || status=$?
    printf '%s\nstatus %d\n' "$(tail -n 5 <<<"$output")" "$status"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expect "scripts/run --report reads the card and saves its report" "$(run --report)" \
    'the card report was read and saved: build/run/StaFwRpt.txt' \
    'StaFwRpt.exe ended with exit code 0' '1-report.png 2-save-as.png' 'status 0'
cp "$RUN_DIR/StaFwRpt.txt" "$work/saved.txt" 2>/dev/null
message=$("$ROOT/scripts/virtual-card" setup "$PREFIX" "$work/saved.txt" 2>&1) ||
    message="setup failed: $message"
expect "the saved report replays: setup takes it whole" \
    "$message$("$ROOT/scripts/virtual-card" status "$PREFIX" 2>&1)" 'scenario: taken'
wineserver -k 2>/dev/null

printf '# a card\nwindows = win2k\nfirmwre_answer = 05 00 00 00 07 00\n' >"$work/typo.scn"
rm -f "$RUN_DIR"/*.png
expect "a misspelt key is named in the user's own file before anything is set up" \
    "$(run "$work/typo.scn")" \
    "$work/typo.scn: line 3: firmwre_answer: no such key; the nearest is firmware_answer" 'status 1'

expect "a run that takes another turn ends with its outcome and a picture of each box" \
    "$(run "$ROOT/tests/scenarios/win2k-check-refused.scn")" \
    'the run did not go as planned; the last box: "StaFwUpd" saying "Download is not completed.' \
    'StaFwUpd.exe ended with exit code 0' \
    '1-main.png 2-warning.png 3-box-download-is-not-completed-press-update.png 4-main.png' \
    'trace: build/run/trace.txt' 'status 1'

if ((failures > 0)); then
    echo "run_check: $failures failed"
    exit 1
fi
echo "run_check: all passed"
