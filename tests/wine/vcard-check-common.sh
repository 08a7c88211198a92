#!/usr/bin/env bash
# What the virtual card driver's checks share (tests/wine/vcard_check.sh and
# vcard_setup_check.sh source it): the prefix and the binaries, the probe,
# and the report of a check, one line "ok   name" or "FAIL name: ...".
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BIN=${VCARD_BIN:-$ROOT/build/win32-test/bin}
PREFIX=${VCARD_PREFIX:-$ROOT/build/vcard-check-prefix}
# shellcheck disable=SC2034  # the sourcing scripts read it
SCENARIOS=$ROOT/tests/scenarios
export VCARD_SYS=$BIN/prt11vc.sys
WINEPREFIX=$(realpath -m "$PREFIX")
export WINEPREFIX
# shellcheck source=../../scripts/wine.env
source "$ROOT/scripts/wine.env"
failures=0

vcard() { "$ROOT/scripts/virtual-card" "$@"; }
probe() { wine "$BIN/vcard_probe.exe" "$@" | tr -d '\r'; }

# shellcheck source=tests/wine/expect.sh
. "$ROOT/tests/wine/expect.sh"

# same NAME ACTUAL EXPECTED: the two texts are equal.
same() {
    if [[ $2 == "$3" ]]; then
        echo "ok   $1"
    else
        echo "FAIL $1:"
        diff <(echo "$3") <(echo "$2") | sed 's/^/    /'
        failures=$((failures + 1))
    fi
}

# The end of a run: its Wine server stopped, and its verdict.
finish() {
    wineserver -k
    if ((failures > 0)); then
        echo "$1: $failures failed"
        exit 1
    fi
    echo "$1: all passed"
}
