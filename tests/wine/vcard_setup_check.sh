#!/usr/bin/env bash
# Checks the virtual card driver's set-ups under Wine with vcard_probe: the
# Windows 9x VxD's bind answer 0xBBBBBBBB and the counts it hands back, the
# network class keys that setup writes, a card without the driver, the
# error codes of refused requests, the host's Windows version, a scenario
# mistake named (by setup before it touches the prefix, and by the driver in
# the same words), a scenario longer than the driver reads, and saved
# reports cut or edited. tests/wine/vcard_check.sh checks
# the devices, the trace and the flash. The parts given, or both: "vxd"
# (the VxD and the network class keys) and "refusals" (the rest), which
# two tests run at the same time.
#
#   tests/wine/vcard_setup_check.sh [vxd] [refusals]
#                                      (VCARD_BIN: the binaries, default
#                                       build/win32-test/bin; VCARD_PREFIX: the
#                                       prefix, default build/vcard-check-prefix)
set -uo pipefail

# shellcheck source=vcard-check-common.sh
source "$(dirname "${BASH_SOURCE[0]}")/vcard-check-common.sh"

# ---- The Windows 9x VxD ----

# Wine opens "\\.\prt119x.vxd" as the driver's device, with no access and
# FILE_FLAG_DELETE_ON_CLOSE as the program opens it. A count above the
# output length (the bound answer 0xBBBBBBBB, a fault's 0xFFFFFFFF) reaches
# the caller as it is from the VxD, and fails with error 87 on the kernel
# devices: a change in Wine that clamps it, or hangs the caller, shows here.
vxd() {
    # A blank flash: the prefix comes as another check left it.
    vcard setup --erase "$PREFIX" "$SCENARIOS/vxd-counts.scn" || exit 1
    expect "the VxD binds on the card's key" "$(probe vxd 0001)" \
        'open \\.\prt119x.vxd ok error=0' \
        'ioctl 0x80000020 oid=0x00000000 in=8200 out=8200 ok returned=3149642683 area kept' \
        'ioctl 0x80000000 oid=0xffffff6d in=8200 out=8200 ok returned=4294967295 ' \
        'ioctl 0x80000000 oid=0xffffff68 in=9124 out=9124 ok returned=1032 '
    expect "the VxD refuses another bind" "$(probe vxd -)" \
        'ioctl 0x80000020 oid=0x00000000 in=8200 out=8200 fail error=31'
    expect "the NT 4.0 device fails a count above the output length" "$(probe nt)" \
        'ioctl 0x80000000 oid=0xffffff6d in=8200 out=8200 fail error=87'
    expect "the Windows 2000 adapter device fails a count above the output length" "$(probe w2k)" \
        'ioctl 0x80000000 oid=0xffffff6d in=8200 out=8200 fail error=87'
    expect "the trace shows each bind request's key" "$(vcard trace "$PREFIX")" \
        '1 vxd ioctl=0x80000020 oid=0x00000000 length=100 key=0001\0 in=8200 out=8200 ok returned=3149642683' \
        '2 vxd ioctl=0x80000000 oid=0xffffff6d length=100 in=8200 out=8200 ok returned=4294967295' \
        '4 vxd ioctl=0x80000020 oid=0x00000000 length=100 key=\0 in=8200 out=8200 fail error=31'

    vcard setup "$PREFIX" "$SCENARIOS/win98-no-driver.scn" || exit 1
    expect "vxd = absent: no VxD" "$(vcard status "$PREFIX"; probe vxd 0001)" \
        'vxd: \Device\prt119x.vxd absent' 'open \\.\prt119x.vxd fail error=2'
}

# The network class keys: each subkey with its DeviceVxDs as text (with its
# zero), as bytes, or none; the next setup replaces them.
readonly NET_CLASS='HKLM\System\CurrentControlSet\Services\Class\Net'
net_class() {
    local listing
    listing=$(wine reg query "$NET_CLASS" /s 2>&1) || { echo "no Class\\Net key"; return; }
    tr -d '\r' <<<"$listing" | grep . | sed 's/^ *//'
}

net_class_keys() {
    local keys message
    keys=$(mktemp --suffix=.scn)
    printf '%s\n' 'windows = win98' 'net_class_key = 00000 tnvd.vxd' 'net_class_key = 0001' \
        'net_class_key_hex = 0002 74 6e 76 64 00 ff' 'net_class_key = 0003 ndis.vxd, tnvd.vxd' >"$keys"
    vcard setup "$PREFIX" "$keys" || exit 1
    same "setup writes the network class keys" "$(net_class)" \
    "${NET_CLASS/HKLM/HKEY_LOCAL_MACHINE}\\00000
DeviceVxDs    REG_SZ    tnvd.vxd
${NET_CLASS/HKLM/HKEY_LOCAL_MACHINE}\\0001
${NET_CLASS/HKLM/HKEY_LOCAL_MACHINE}\\0002
DeviceVxDs    REG_BINARY    746E766400FF
${NET_CLASS/HKLM/HKEY_LOCAL_MACHINE}\\0003
DeviceVxDs    REG_SZ    ndis.vxd, tnvd.vxd"
    printf '%s\n' 'windows = win98' 'net_class_key = 0001 tnvd.vxd' 'net_class_key = 0000' >"$keys"
    message=$(vcard setup "$PREFIX" "$keys" 2>&1) && message="setup succeeded"
    expect "setup refuses subkeys out of Wine's order" "$message" 'line 3: net_class_key: 0000 after 0001'
    vcard setup "$PREFIX" "$SCENARIOS/win98-no-driver.scn" || exit 1
    same "setup without them removes them" "$(net_class)" "no Class\\Net key"
    rm -f "$keys"
}

refusals() {
    local codes bad long message
    # A blank flash: the prefix comes as another check left it.
    vcard setup --erase "$PREFIX" "$SCENARIOS/win2k-no-driver.scn" || exit 1
    expect "no devices without the driver" "$(probe w2k; probe nt)" \
        'open \\.\prt11w2k fail error=2' 'open \\.\prt11nt fail error=2'
    expect "setup clears the trace" "lines=$(vcard trace "$PREFIX" | wc -l)." 'lines=0.'

    vcard setup "$PREFIX" "$SCENARIOS/refusal-codes.scn" || exit 1
    codes=$(probe queries 12 | sed -n 's/^ioctl 0x80000000 .* \(fail error=[0-9]*\|ok\).*/\1/p')
    expect "refusal codes come back" "${codes//$'\n'/ }" \
        'fail error=1 fail error=31 fail error=50 fail error=87 fail error=122 fail error=2 fail error=183 fail error=234 fail error=65535 fail error=31 fail error=31 ok'
    expect "the host's Windows version" "$(wine cmd /c ver | tr -d '\r' | grep .)" \
        'Microsoft Windows 5.1.'

    # A scenario with a mistake is refused before the prefix is touched, in
    # the card model's words, naming the user's own file; the card set up
    # before stays.
    bad=$(mktemp --suffix=.scn)
    printf '# a key misspelt\nwindows = win2k\n\nfirmwre_answer = 01 00\n' >"$bad"
    message=$(vcard setup "$PREFIX" "$bad" 2>&1) && message="setup succeeded"
    expect "setup names the file, the line, the key and the nearest key" "$message" \
        "$bad: line 4: firmwre_answer: no such key; the nearest is firmware_answer"
    printf 'request_delay_ms = 60001\n' >"$bad"
    message=$(vcard setup "$PREFIX" "$bad" 2>&1) && message="setup succeeded"
    expect "setup names a value out of its range, and the range" "$message" \
        "$bad: line 1: request_delay_ms: \"60001\" is not a number of milliseconds from 0 to 60000"
    rm -f "$bad"
    expect "a refused scenario leaves the prefix as it was" \
        "$(vcard status "$PREFIX"; wine cmd /c ver | tr -d '\r')" 'scenario: taken' 'Microsoft Windows 5.1.'
    # The driver judges the lines it reads with the same parser, in the same
    # words: a scenario put into the registry by hand.
    wine reg add 'HKLM\System\CurrentControlSet\Services\prt11vc\Parameters' /v Scenario \
        /t REG_MULTI_SZ /d 'windows = win2k\0firmwre_answer = 01 00' /f >/dev/null 2>&1
    wineserver -k
    expect "the driver names the mistake in the same words, and runs the default card" \
        "$(probe w2k >/dev/null; vcard status "$PREFIX")" \
        'scenario: not taken: line 2: firmwre_answer: no such key; the nearest is firmware_answer; the default card'

    # A scenario longer than the driver reads: the driver's own words, and no
    # card left behind (not the default one).
    vcard setup "$PREFIX" "$SCENARIOS/default.scn" || exit 1
    long=$(mktemp --suffix=.scn)
    {
        echo 'windows = win2k'
        for ((i = 0; i < 700; ++i)); do echo "# a comment line of fifty characters, number $i"; done
    } >"$long"
    message=$(vcard setup "$PREFIX" "$long" 2>&1) && message="setup succeeded"
    rm -f "$long"
    expect "setup fails with the driver's words when it could not read the scenario" "$message" \
        'the driver says "scenario: not read, status 0x80000005, the default card"'
    expect "and leaves the prefix without the card" "$(probe w2k)" 'open \\.\prt11w2k fail error=2'

    saved_reports
}

# A saved card report cut, or changed, is refused before the prefix is
# touched, naming the line; the end line written here by hand.
saved_reports() {
    local report lines crc message
    report=$(mktemp --suffix=.txt)
    lines=$'# StaFwRpt card report: a test\r\nwindows = win2k\r\n'
    crc=$(printf '%s' "$lines" | python3 -c 'import sys, zlib; print("%08x" % zlib.crc32(sys.stdin.buffer.read()))')
    printf '%s# end of report: 2 lines above, CRC-32 %s\r\n' "$lines" "$crc" >"$report"
    vcard setup "$PREFIX" "$report" || exit 1
    expect "setup takes a whole saved report" "$(probe w2k | head -n 1)" 'open \\.\prt11w2k ok'
    head -c -3 "$report" >"$report.cut"
    message=$(vcard setup "$PREFIX" "$report.cut" 2>&1) && message="setup succeeded"
    expect "setup refuses a saved report cut in its end line" "$message" \
        'line 3: cut: the file ends inside a line'
    sed 's/win2k/nt40/' "$report" >"$report.edited"
    message=$(vcard setup "$PREFIX" "$report.edited" 2>&1) && message="setup succeeded"
    expect "setup refuses an edited saved report" "$message" 'line 3: edited or damaged'
    rm -f "$report" "$report.cut" "$report.edited"
}

parts=("$@")
((${#parts[@]} > 0)) || parts=(vxd refusals)
for part in "${parts[@]}"; do
    case $part in
        vxd) vxd; net_class_keys ;;
        refusals) refusals ;;
        *) echo "vcard_setup_check.sh: no part $part (vxd, refusals)" >&2; exit 2 ;;
    esac
done
finish vcard_setup_check
