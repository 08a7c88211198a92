#!/usr/bin/env bash
# The platform checks: StaFwUpd.exe's and StaFwRpt.exe's headers and imports against the
# Windows 95 / NT 4.0 allowlist (check-exe), check-exe's own rejections, the
# program's start-up and import replacements under Wine, and the program on
# each Windows version under Wine (windows_versions.sh). One line per
# check: "ok   name" or "FAIL name", the findings indented below it. The
# parts given, or both: "programs" (the headers, the imports, check-exe,
# the start-up and the import replacements) and "versions" (the program on
# each Windows version), which two tests run at the same time.
#
#   PLATFORM_BIN=build/win32-test/bin PLATFORM_PREFIX=DIR tests/platform/platform_check.sh [programs] [versions]
set -uo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
ROOT=$(cd "$HERE/../.." && pwd)
readonly ROOT
BIN=$(realpath -m "${PLATFORM_BIN:-$ROOT/build/win32-test/bin}")
readonly BIN
PREFIX=$(realpath -m "${PLATFORM_PREFIX:-$ROOT/build/platform-prefix}")
readonly PREFIX
readonly STARTUP_HANDLER_EXIT=100  # StartupCheck.cpp: every check held
readonly STARTUP_RETURN=42
readonly RUN_TIMEOUT=60

# Fixture, and the check of check-exe that must fail on it alone.
readonly REJECTIONS=(
    "platform-reject-import.exe|imports only allowlisted functions"
    "platform-reject-console.exe|is a GUI program"
    "platform-reject-subsystem.exe|has subsystem version 4.0"
)

failed=0

# shellcheck source=../check-report.sh
source "$HERE/../check-report.sh"

# check-exe must fail the fixture on that check and pass it on the others.
check_rejection() {
    local fixture=$1 check=$2 output
    output=$("$HERE/check-exe" "$BIN/$fixture" 2>&1)
    local failing
    failing=$(sed -n 's/^FAIL //p' <<<"$output")
    report "check-exe rejects $fixture: only \"$check\" fails" \
        "$([[ $failing == *"$check"* && $(wc -l <<<"$failing") == 1 ]] || printf 'failing checks: %s\n' "${failing:-none}")"
}

# An allowlist entry of a later Windows must not pass.
check_allowlist_rule() {
    local allowlist=$PREFIX.allow
    { cat "$HERE/imports.allow"; echo "KERNEL32.DLL IsDebuggerPresent 98 4.0 [Q]"; } >"$allowlist"
    local output
    output=$("$HERE/check-exe" "$BIN/StaFwUpd.exe" "$allowlist" 2>&1)
    report "check-exe rejects an allowlist entry of Windows 98" \
        "$(grep -q '^FAIL every allowlist entry' <<<"$output" || echo "$output")"
    rm -f "$allowlist"
}

check_startup() {
    local status=0
    timeout "$RUN_TIMEOUT" wine "$BIN/platform-startup.exe" >/dev/null 2>&1 || status=$?
    report "start-up: constructors, exceptions and atexit in a program of ours" \
        "$( ((status == STARTUP_HANDLER_EXIT)) || echo "exit code $status, not $STARTUP_HANDLER_EXIT")"
    status=0
    timeout "$RUN_TIMEOUT" wine "$BIN/platform-startup.exe" return "$STARTUP_RETURN" >/dev/null 2>&1 || status=$?
    report "start-up: WinMain's result is the exit code" \
        "$( ((status == STARTUP_RETURN)) || echo "exit code $status, not $STARTUP_RETURN")"
}

check_wide_imports() {
    local output status=0
    # A file, not a pipe: Wine's processes of the session inherit it.
    timeout "$RUN_TIMEOUT" wine "$BIN/platform-wide-imports.exe" >"$PREFIX.wide-imports" 2>&1 || status=$?
    output=$(tr -d '\r' <"$PREFIX.wide-imports")
    rm -f "$PREFIX.wide-imports"
    if grep -qE '^(ok|FAIL) ' <<<"$output"; then
        printf '%s\n' "$output"
        grep -q '^FAIL ' <<<"$output" && failed=1
    else
        report "import replacements under Wine" "exit code $status: $output"
    fi
}

programs() {
    # Both programs of the package: the updater and the card report.
    local program
    for program in StaFwUpd.exe StaFwRpt.exe; do
        "$HERE/check-exe" "$BIN/$program" || failed=1
    done
    local entry
    for entry in "${REJECTIONS[@]}"; do
        check_rejection "${entry%%|*}" "${entry#*|}"
    done
    check_allowlist_rule
    # The start-up checks need no card, but a known Windows: the one they
    # ran on after the versions' runs, which left the prefix so.
    "$ROOT/scripts/virtual-card" setup --erase "$PREFIX" "$ROOT/tests/scenarios/win10-healthy.scn" \
        >"$PREFIX.setup.log" 2>&1 || { cat "$PREFIX.setup.log"; failed=1; }
    check_startup
    check_wide_imports
}

main() {
    export WINEPREFIX=$PREFIX
    # shellcheck source=../../scripts/wine.env
    source "$ROOT/scripts/wine.env"
    local parts=("$@") part
    ((${#parts[@]} > 0)) || parts=(programs versions)
    for part in "${parts[@]}"; do
        case $part in
            programs) programs ;;
            # Every version run sets the prefix up anew.
            versions) PLATFORM_BIN=$BIN PLATFORM_PREFIX=$PREFIX "$HERE/windows_versions.sh" || failed=1 ;;
            *) echo "platform_check.sh: no part $part (programs, versions)" >&2; exit 2 ;;
        esac
    done
    wineserver -k 2>/dev/null
    ((failed == 0))
}

main "$@"
