#!/usr/bin/env bash
# StaFwUpd.exe under Wine set to each Windows version the program names
# (and two later ones), against the virtual card: the version a program is
# told, the first window the program shows, the driver path it takes (the
# devices in the card's trace), and its exit code after a user closes what
# it shows. One line per version: "ok   name" or "FAIL name", the findings
# indented below it.
#
#   PLATFORM_BIN=build/win32-test/bin PLATFORM_PREFIX=DIR tests/platform/windows_versions.sh [SETTING...]
#
# The settings given (win98, nt40, win2k, winxp, win10), or every one.
#
# PLATFORM_PREFIX is set up anew (scripts/virtual-card setup --erase) for
# each version; it needs no display of its own (each run is on the X server
# WINE_TEST_DISPLAY, or one of its own when none is given, in a Wine desktop
# of PLATFORM_DESKTOP, default 1024x768).
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
readonly ROOT
BIN=$(realpath -m "${PLATFORM_BIN:-$ROOT/build/win32-test/bin}")
readonly BIN
PREFIX=$(realpath -m "${PLATFORM_PREFIX:-$ROOT/build/platform-prefix}")
readonly PREFIX
readonly WORK=$PREFIX.runs
readonly RUN_TIMEOUT=180
readonly DESKTOP=${PLATFORM_DESKTOP:-1024x768}
# The driver beside the programs, unless told otherwise.
export VCARD_SYS=${VCARD_SYS:-$BIN/prt11vc.sys}

readonly MAIN_SHOWN='shown: "WirelessLAN Station Firmware Update Utility"'
# run-helper puts a box's text on one line.
readonly NO_ADAPTER_SHOWN='shown: "StaFwUpd" saying "No adapter found.  Please ensure the WirelessLAN adater is properly installed"'
# The enumerate request of the Windows 2000 path.
readonly ENUM_IOCTL=ioctl=0x80000024
# The readout behind the main dialog's fields, in order: the firmware
# version, the driver version, the vendor description.
readonly READOUT_OIDS="oid=0xffffff6d oid=0xffffff6f oid=0x0001010d"

# Setting, scenario (tests/scenarios), what GetVersionExA answers
# (platform.major.minor), what shows first, the driver path, the exit code.
readonly VERSIONS=(
    "win98 win98-no-driver 1.4.10 no-adapter none 1"
    "nt40  nt40-healthy    2.4.0  main       nt   0"
    "win2k win2k-healthy   2.5.0  main       w2k  0"
    "winxp winxp-healthy   2.5.1  main       w2k  0"
    "win10 win10-healthy   2.6.2  main       nt   0"
)

declare -A SHOWN=([main]=$MAIN_SHOWN [no-adapter]=$NO_ADAPTER_SHOWN)
declare -A PATH_TEXT=([none]="no request" [nt]="the NT 4.0 path" [w2k]="the Windows 2000 path")

# shellcheck source=../wine/card-session.sh
source "$ROOT/tests/wine/card-session.sh"

failed=0

# Under Xvfb: the version a program is told, then the program, its first
# window, and its end after run-helper has closed what it shows; the
# session ends with it unless it is kept (KEPT, 1).
run_program() {
    local out=$1
    # Files, not pipes: a program that starts the session hands its output
    # handles on to Wine's own processes, which outlive it.
    wine "$BIN/platform-windows-version.exe" >"$out/told" 2>&1
    wine "$BIN/StaFwUpd.exe" >/dev/null 2>&1 &
    local program=$!
    wine "$BIN/run-helper.exe" wait >"$out/shown" 2>&1
    wine "$BIN/run-helper.exe" close >/dev/null 2>&1
    local status=0
    wait "$program" || status=$?
    echo "$status" >"$out/exit"
    (($2)) || wineserver -k
}

# The findings about the driver path in the card's trace, if any.
path_findings() {
    local path=$1 trace=$2
    case $path in
    none)
        [[ -z $trace ]] || echo "the card received requests: $(head -n 1 <<<"$trace")"
        ;;
    nt)
        [[ -n $trace ]] || { echo "the card received no request"; return; }
        awk '$2 != "nt" { print "not to the nt device: " $0 }' <<<"$trace"
        ;;
    w2k)
        [[ -n $trace ]] || { echo "the card received no request"; return; }
        awk -v enum="$ENUM_IOCTL" '
            NR == 1 && ($2 != "w2k-control" || $3 != enum) { print "first, not the enumerate request: " $0 }
            NR > 1 && $2 != "w2k-adapter" { print "not to the adapter device: " $0 }
            END { if (NR < 2) print "nothing after the enumerate request" }
        ' <<<"$trace"
        ;;
    esac
    [[ $path == none ]] && return
    # On the channel: the readout, each request answered.
    local readout
    readout=$(awk '$2 != "w2k-control" { printf "%s%s", sep, $4; sep = " " }' <<<"$trace")
    [[ $readout == "$READOUT_OIDS" ]] || echo "the readout's requests: $readout, not $READOUT_OIDS"
    awk 'NF > 0 && !/ ok returned=/ { print "refused: " $0 }' <<<"$trace"
}

check_version() {
    local setting=$1 scenario=$2 told=$3 shows=$4 path=$5 exit_code=$6
    local name="$setting: told $told, ${PATH_TEXT[$path]}, shows $shows, exit $exit_code"
    local out=$WORK/$setting
    rm -rf "$out"
    mkdir -p "$out"
    local findings=""
    card_session "$ROOT" "$DESKTOP"
    if ! "${SETUP_CARD[@]}" "$PREFIX" "$ROOT/tests/scenarios/$scenario.scn" >"$out/setup.log" 2>&1; then
        findings="setup failed: $(tail -n 3 "$out/setup.log")"
        wineserver -k 2>/dev/null
    else
        timeout "$RUN_TIMEOUT" "${ON_SERVER[@]}" \
            bash -c "$(declare -f run_program); BIN='$BIN' run_program '$out' $KEPT" >"$out/run.log" 2>&1
        local platform major minor
        local file
        for file in told shown; do
            tr -d '\r' <"$out/$file" >"$out/$file.txt" 2>/dev/null
        done
        read -r platform major minor < <(sed -n 's/^platform=\([0-9]*\) major=\([0-9]*\) minor=\([0-9]*\)$/\1 \2 \3/p' \
            "$out/told.txt" 2>/dev/null)
        [[ "$platform.$major.$minor" == "$told" ]] ||
            findings+="told $(cat "$out/told.txt" 2>/dev/null), not $told"$'\n'
        [[ $(cat "$out/shown.txt" 2>/dev/null) == "${SHOWN[$shows]}" ]] ||
            findings+="first window: $(cat "$out/shown.txt" 2>/dev/null)"$'\n'
        [[ $(cat "$out/exit" 2>/dev/null) == "$exit_code" ]] ||
            findings+="exit code $(cat "$out/exit" 2>/dev/null), not $exit_code"$'\n'
        local trace
        trace=$("$ROOT/scripts/virtual-card" trace "$PREFIX" 2>&1 | tr -d '\r')
        printf '%s\n' "$trace" >"$out/trace"
        findings+=$(path_findings "$path" "$trace")
    fi
    findings=${findings%$'\n'}
    if [[ -z $findings ]]; then
        echo "ok   $name"
    else
        echo "FAIL $name"
        printf '%s\n' "$findings" | sed 's/^/       /'
        echo "       (files: ${out#"$ROOT"/})"
        failed=1
        # What it left running must not meet the next version.
        wineserver -k 2>/dev/null
    fi
}

main() {
    # shellcheck source=../../scripts/wine.env
    source "$ROOT/scripts/wine.env"
    export WINEPREFIX=$PREFIX
    local entry wanted=" $* " setting
    for setting in "$@"; do
        [[ " ${VERSIONS[*]%% *} " == *" $setting "* ]] ||
            { echo "windows_versions.sh: no setting $setting (${VERSIONS[*]%% *})" >&2; exit 2; }
    done
    for entry in "${VERSIONS[@]}"; do
        (($# == 0)) || [[ $wanted == *" ${entry%% *} "* ]] || continue
        # shellcheck disable=SC2086
        check_version $entry
    done
    end_card_session $((failed == 0))
    ((failed == 0))
}

main "$@"
