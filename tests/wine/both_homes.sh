#!/usr/bin/env bash
# One scenario, one card: each scenario (tests/scenarios/NAME.scn) walked
# through the updater in both homes of the card model (tests/walk/WalkRecord.h:
# every box answered Yes or OK, "&Update", "Continue", "&Close"): on the
# simulated Windows with the headless window system (the native program
# scenario-walk), and as the real StaFwUpd.exe under Wine against the virtual
# card (wine-e2e.exe walk, in the prefix set up with the scenario and a blank
# flash). The two records (what was shown and answered, the exit code, every
# request the card received, the flash) must be the same, line for line. One
# line "ok   NAME: ..." or "FAIL NAME: ..." per scenario; a scenario that
# only one home can run is skipped with the reason (docs/testing.md).
#
#   WINEPREFIX=DIR WINE_TEST_BIN=DIR BOTH_HOMES_WALK=PROGRAM [WINE_TEST_DISPLAY=:N] \
#       tests/wine/both_homes.sh NAME...
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
readonly ROOT
readonly BIN=${WINE_TEST_BIN:-$ROOT/build/win32-test/bin}
readonly WALK=${BOTH_HOMES_WALK:-$ROOT/build/native/tests/native/walk/scenario-walk}
readonly PREFIX=${WINEPREFIX:?the Wine prefix}
export VCARD_SYS=$BIN/prt11vc.sys
# shellcheck source=../../scripts/wine.env
source "$ROOT/scripts/wine.env"
# The programs' windows close without the stall that a bare X server costs
# for each.
readonly DESKTOP=1024x768
# Where wine-e2e.exe walk writes its record (kWalkRecordPath in
# tests/wine/UpdaterWalk.h).
readonly RECORD=$PREFIX/drive_c/both-homes/walk.txt

# The scenarios that only one home can run, each with why (NAME, REASON):
# none at present; a scenario key that one home cannot honour would put
# its scenario here, and in docs/testing.md.
declare -rA ONE_HOME_ONLY=()

# shellcheck source=expect.sh
source "$ROOT/tests/wine/expect.sh"

# On the prefix's X server, one session for all the scenarios (and the
# tests before and after on the prefix): each set-up restarts the card in
# it.
# shellcheck source=card-session.sh
source "$ROOT/tests/wine/card-session.sh"
card_session "$ROOT" "$DESKTOP"

# wine-e2e.exe walk in the prefix's session.
wine_walk() {
    # shellcheck disable=SC2016  # the inner shell expands them
    "${ON_SERVER[@]}" bash -c 'wine "$1" walk; status=$?; (($2)) || wineserver -k; exit $status' \
        both-homes "$BIN/wine-e2e.exe" "$KEPT" 2>&1 | tr -d '\r'
}

both_homes() {  # both_homes NAME
    local name=$1
    local scenario=$ROOT/tests/scenarios/$name.scn
    if [[ -n ${ONE_HOME_ONLY[$name]:-} ]]; then
        echo "skip $name: ${ONE_HOME_ONLY[$name]}"
        return
    fi
    [[ -f $scenario ]] || { fail "$name: no scenario $scenario"; return; }
    if ! "$WALK" "$scenario" >"$work/$name.native.txt" 2>"$work/$name.native.log"; then
        fail "$name: the simulated Windows' walk: $(cat "$work/$name.native.log")"
        return
    fi
    if ! "${SETUP_CARD[@]}" "$PREFIX" "$scenario" >"$work/$name.setup.log" 2>&1; then
        fail "$name: virtual-card setup"
        wineserver -k 2>/dev/null
        sed 's/^/    /' "$work/$name.setup.log"
        return
    fi
    ((KEPT)) || wineserver -w
    rm -f "$RECORD"
    mkdir -p "$(dirname "$RECORD")"
    local output
    output=$(wine_walk)
    if [[ ! -f $RECORD ]] || ! grep -q '^PASS ' <<<"$output"; then
        fail "$name: the walk under Wine:"
        printf '    %s\n' "${output//$'\n'/$'\n    '}"
        # What it left running must not meet the next scenario.
        wineserver -k 2>/dev/null
        [[ -f $RECORD ]] || return
    fi
    if cmp -s "$work/$name.native.txt" "$RECORD"; then
        ok "$name: the same boxes, answers, exit code, requests and flash in both homes"
    else
        fail "$name: the homes differ (< the simulated Windows, > Wine):"
        diff "$work/$name.native.txt" "$RECORD" | head -n 20 | sed 's/^/    /'
    fi
}

(($# > 0)) || { echo "usage: tests/wine/both_homes.sh NAME..." >&2; exit 2; }
# scripts/test builds the walk beside the first checks, holding its lock.
if [[ -f $WALK.lock ]]; then
    exec {walk_lock}<"$WALK.lock"
    flock --shared "$walk_lock"
    exec {walk_lock}<&-
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in "$@"; do
    both_homes "$name"
done
end_card_session $((failures == 0))
((failures == 0))
