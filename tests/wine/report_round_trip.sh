#!/usr/bin/env bash
# The card report's round trip under Wine, for each card of
# tests/scenarios/report-*.scn: the card set up with a blank flash;
# wine-e2e.exe report-read runs StaFwRpt.exe on it (what it shows, what the
# card received, its report saved through the Save As box) and drives the
# updater to its end, recording what it showed and what the card received;
# the card's flash is read. Then the saved report is set up as the card
# (scripts/virtual-card setup PREFIX saved.scn), wine-e2e.exe report-replay
# records the updater on it, and the two records and the two flashes must
# be the same. One line "ok   name" or "FAIL name: ..." per check.
#
#   tests/wine/report_round_trip.sh [SCENARIO...]
#       (REPORT_BIN: the binaries, default build/win32-test/bin;
#        REPORT_PREFIX: the prefix, default build/report-round-trip-prefix;
#        REPORT_DESKTOP: the Wine desktop, default 1024x768;
#        WINE_TEST_DISPLAY: the X server, default one of its own)
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BIN=${REPORT_BIN:-$ROOT/build/win32-test/bin}
PREFIX=$(realpath -m "${REPORT_PREFIX:-$ROOT/build/report-round-trip-prefix}")
DESKTOP=${REPORT_DESKTOP:-1024x768}
export VCARD_SYS=$BIN/prt11vc.sys WINEPREFIX=$PREFIX
# shellcheck source=../../scripts/wine.env
source "$ROOT/scripts/wine.env"
# Where the Wine side keeps the saved report and its records
# (kRoundTripFolder in tests/wine/Suites.h).
FOLDER=$PREFIX/drive_c/report-round-trip
# shellcheck source=expect.sh
source "$ROOT/tests/wine/expect.sh"

# On the X server WINE_TEST_DISPLAY, one session for every card: each
# set-up restarts the card in it.
# shellcheck source=card-session.sh
source "$ROOT/tests/wine/card-session.sh"
card_session "$ROOT" "$DESKTOP"

# wine-e2e.exe SUITE in the prefix's session; its cases become checks of
# this script.
e2e() {  # e2e NAME SUITE
    local output status=0
    # shellcheck disable=SC2016  # the inner shell expands them
    output=$("${ON_SERVER[@]}" bash -c 'wine "$1" "$2"; status=$?; (($3)) || wineserver -k; exit $status' \
        e2e "$BIN/wine-e2e.exe" "$2" "$KEPT" 2>&1 | tr -d '\r') || status=$?
    local line cases=0
    while IFS= read -r line; do
        case $line in
            PASS\ *) ok "$1: ${line#PASS }"; cases=$((cases + 1)) ;;
            FAIL\ *) fail "$1: ${line#FAIL }"; cases=$((cases + 1)) ;;
        esac
    done <<<"$output"
    if ((cases == 0)); then
        fail "$1: wine-e2e.exe $2 ran no case (status $status)"
        printf '    %s\n' "${output//$'\n'/$'\n    '}"
        # What it left running must not meet the next card.
        wineserver -k 2>/dev/null
        return 1
    fi
}

setup() {  # setup NAME SCENARIO
    if ! "${SETUP_CARD[@]}" "$PREFIX" "$2" >"$work/setup.log" 2>&1; then
        fail "$1: virtual-card setup $(basename "$2")"
        sed 's/^/    /' "$work/setup.log"
        wineserver -k 2>/dev/null
        return 1
    fi
    rm -rf "$FOLDER"
    mkdir -p "$FOLDER"
}

flash() {  # flash OUT
    "$ROOT/scripts/virtual-card" flash "$PREFIX" "$1" 2>&1
}

same_file() {  # same_file NAME EXPECTED ACTUAL
    if cmp -s "$2" "$3"; then
        ok "$1"
    else
        fail "$1:"
        diff "$2" "$3" | head -n 20 | sed 's/^/    /'
    fi
}

round_trip() {  # round_trip SCENARIO
    local scenario=$1 name
    name=$(basename "$scenario" .scn)
    local saved=$work/$name.saved.scn
    setup "$name" "$scenario" || return
    e2e "$name" report-read
    if [[ ! -f $FOLDER/saved.scn || ! -f $FOLDER/original.txt ]]; then
        fail "$name: no saved report or no record of the original card"
        return
    fi
    cp "$FOLDER/saved.scn" "$saved"
    cp "$FOLDER/original.txt" "$work/$name.original.txt"
    flash "$work/$name.original.srec" >/dev/null || { fail "$name: the original card's flash"; return; }

    # A report that read nothing carries no card: setup refuses it.
    if grep -q '^# No scenario: ' "$saved"; then
        local message
        if message=$("$ROOT/scripts/virtual-card" setup --erase "$PREFIX" "$saved" 2>&1); then
            fail "$name: setup took a saved report without a scenario"
        elif [[ $message == *"it carries no card: nothing was read from the card."* ]]; then
            ok "$name: setup refuses the saved report, which carries no card"
        else
            fail "$name: setup's refusal: $message"
        fi
        return
    fi
    setup "$name" "$saved" || return
    e2e "$name" report-replay
    flash "$work/$name.replay.srec" >/dev/null || { fail "$name: the replayed card's flash"; return; }
    same_file "$name: the updater showed the same and the card received the same requests on the replayed card" \
        "$work/$name.original.txt" "$FOLDER/replay.txt"
    same_file "$name: the update left the same flash on the replayed card, byte for byte" \
        "$work/$name.original.srec" "$work/$name.replay.srec"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if (($# == 0)); then
    set -- "$ROOT"/tests/scenarios/report-*.scn
fi
for scenario in "$@"; do
    round_trip "$scenario"
done
end_card_session $((failures == 0))
((failures == 0))
