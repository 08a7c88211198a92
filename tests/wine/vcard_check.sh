#!/usr/bin/env bash
# Checks the virtual card driver under Wine with vcard_probe: the devices a
# scenario makes, the enumerate reply, requests of 8200 and 9124 bytes, the
# error codes of refused requests, the trace across sessions, the host's
# Windows version, a scenario mistake named (by setup before it touches
# the prefix, and by the driver in the same words), the Windows 9x
# VxD's bind answer 0xBBBBBBBB, the network class keys that setup writes,
# and the flash: a download read back as S-records, kept across sessions
# and set-ups, blanked on request, and untouched by downloads that break the
# protocol.
#
#   tests/wine/vcard_check.sh    (VCARD_BIN: the binaries, default
#                                 build/win32-test/bin; VCARD_PREFIX: the
#                                 prefix, default build/vcard-check-prefix)
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BIN=${VCARD_BIN:-$ROOT/build/win32-test/bin}
PREFIX=${VCARD_PREFIX:-$ROOT/build/vcard-check-prefix}
SCENARIOS=$ROOT/tests/scenarios
export VCARD_SYS=$BIN/prt11vc.sys
WINEPREFIX=$(realpath -m "$PREFIX")
export WINEPREFIX WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
failures=0

vcard() { "$ROOT/scripts/virtual-card" "$@"; }
probe() { wine "$BIN/vcard_probe.exe" "$@" | tr -d '\r'; }

# expect NAME TEXT PART...: each PART (fixed text) is found in a line of TEXT.
expect() {
    local name=$1 text=$2
    shift 2
    local part
    for part in "$@"; do
        if ! grep -Fq -- "$part" <<<"$text"; then
            echo "FAIL $name: not found: $part"
            echo "$text" | sed 's/^/    /'
            failures=$((failures + 1))
            return
        fi
    done
    echo "ok   $name"
}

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

readonly ADAPTER='{6C1D0E42-5F3B-4B2A-9E1D-7A2C00C0FFEE}'
readonly OWN_FIRMWARE='data 05 00 00 00 07 00'
readonly APPLIED_FIRMWARE='data 03 00 00 00 08 00'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The previous run's flash would change what the card answers.
vcard setup --erase "$PREFIX" "$SCENARIOS/default.scn" || exit 1
expect "every device of the default card" "$(vcard status "$PREFIX")" \
    'scenario: taken' 'vxd: \Device\prt119x.vxd created' 'nt: \Device\prt11nt created' 'w2k-control: \Device\prt11w2k created' \
    "w2k-adapter: \\Device\\$ADAPTER created" 'flash: blank, no C:\vcard\flash.bin'
expect "Windows 2000 walk" "$(probe w2k)" \
    'open \\.\prt11w2k ok' \
    'ioctl 0x80000024 in=256 out=256 ok returned=152' \
    "name \\Device\\Prt_$ADAPTER" \
    "open \\\\.\\$ADAPTER ok" \
    'ioctl 0x80000000 oid=0xffffff6d in=8200 out=8200 ok returned=108 data 05 00 00 00 07 00' \
    'ioctl 0x80000000 oid=0xffffff68 in=9124 out=9124 ok returned=1032 '
expect "NT 4.0 device" "$(probe nt)" 'open \\.\prt11nt ok' \
    'ioctl 0x80000000 oid=0xffffff68 in=9124 out=9124 ok returned=1032 '
expect "one trace line per request" "$(vcard trace "$PREFIX")" \
    '1 w2k-control ioctl=0x80000024 oid=- length=- in=256 out=256 ok returned=152' \
    '2 w2k-adapter ioctl=0x80000000 oid=0xffffff6d length=100 in=8200 out=8200 ok returned=108' \
    '3 w2k-adapter ioctl=0x80000000 oid=0xffffff68 length=1024 in=9124 out=9124 ok returned=1032' \
    '5 nt ioctl=0x80000000 oid=0xffffff68 length=1024 in=9124 out=9124 ok returned=1032'
wineserver -k
probe enum >/dev/null
expect "the trace goes on in a new session" "$(vcard trace "$PREFIX" | tail -n 1)" \
    '6 w2k-control ioctl=0x80000024 '

# ---- The flash ----

# The steps of a probe download, without the enumerate walk before them.
download() { probe download "$1" | grep -vE '^(open|ioctl|reply|name) '; }
firmware() { probe w2k | grep -o 'data .. .. .. .. .. ..' | head -n 1; }
flash_of() { vcard flash "$PREFIX" "$work/$1.srec" && cat "$work/$1.srec"; }

# counting FIRST COUNT: COUNT bytes counting up from FIRST, as the probe's
# chunks carry them.
counting() {
    local i
    for ((i = 0; i < $2; ++i)); do
        printf '%b' "\\x$(printf %02x $((($1 + i) & 0xFF)))"
    done
}
printf '\xde\xc0' >"$work/stamp.bin"
counting 0xA0 24 >"$work/first-1.bin"
counting 0x50 8 >"$work/first-2.bin"
counting 0x70 6 >"$work/second.bin"
# What the probe's good downloads write, and where.
readonly FIRST_WRITES=("$work/stamp.bin" -binary -offset 0x3F17FE
    "$work/first-1.bin" -binary -offset 0x3F1800 "$work/first-2.bin" -binary -offset 0x3FFFF8)
readonly SECOND_WRITES=("$work/second.bin" -binary -offset 0x3EE000)
srec_cat "${FIRST_WRITES[@]}" -esa=0 -o "$work/first.expected" || exit 1
srec_cat "${FIRST_WRITES[@]}" "${SECOND_WRITES[@]}" -esa=0 -o "$work/both.expected" || exit 1

# same_flash NAME EXPECTED ACTUAL: the S-record files hold the same bytes at
# the same addresses, no more.
same_flash() {
    local differences
    if differences=$(srec_cmp -v "$2" "$3" 2>&1); then
        echo "ok   $1"
    else
        echo "FAIL $1:"
        echo "$differences" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
}

# What is wrong with an S-record file of the flash, checked without srecord:
# an S0 first, an S7 last, S3 records of 1 to 16 bytes between them, each
# record's length and checksum right.
srec_problems() {
    awk '
        function byte(at) { return (index(hex, substr($0, at, 1)) - 1) * 16 + index(hex, substr($0, at + 1, 1)) - 1 }
        BEGIN { hex = "0123456789ABCDEF" }
        { sub(/\r$/, ""); last = $0; lines = NR }
        $0 !~ /^S[037]([0-9A-F][0-9A-F])+$/ { print NR ": not an S0, S3 or S7 record"; next }
        NR == 1 && !/^S0/ { print "1: not S0" }
        NR > 1 && /^S0/ { print NR ": a second S0" }
        /^S7/ { ++ends }
        /^S3/ && (byte(3) < 6 || byte(3) > 21) { print NR ": " byte(3) - 5 " data bytes" }
        {
            if (byte(3) != length($0) / 2 - 2) print NR ": count " byte(3) ", length " length($0)
            sum = 0
            for (i = 3; i < length($0); i += 2) sum += byte(i)
            if (sum % 256 != 255) print NR ": checksum"
        }
        END { if (lines == 0 || last !~ /^S7/ || ends != 1) print "not ended by one S7" }' "$1"
}

expect "a blank flash reads back as a header and an end" "$(flash_of blank)" \
    'S0' 'S7'
same "a blank flash has no data records" "$(grep -c '^S3' "$work/blank.srec")" 0

same "a download the card takes" "$(download first)" "initial ok
address ok
data ok
check ok
check answer 00
address ok
data ok
check ok
check answer 00
stamp address ok
stamp data ok
stamp check ok
stamp check answer 00
end ok
apply ok"
flash_of first >/dev/null
same "the flash read back is well-formed S-records" "$(srec_problems "$work/first.srec")" ""
srec_info "$work/first.srec" >/dev/null 2>&1 || { echo "FAIL srec_info does not read it"; failures=$((failures + 1)); }
same_flash "the flash holds the download's bytes at its addresses" "$work/first.expected" \
    "$work/first.srec"
same "the card runs the applied firmware" "$(firmware)" "$APPLIED_FIRMWARE"

wineserver -k
same "a new session still runs the applied firmware" "$(firmware)" "$APPLIED_FIRMWARE"
expect "the driver loads the kept flash" "$(vcard status "$PREFIX")" \
    'flash: loaded, 34 bytes written, runs the downloaded firmware'
expect "a second download in the new session" "$(download second)" 'end ok' 'apply ok'
flash_of second >/dev/null
same_flash "the flash keeps the first download beside the second" "$work/both.expected" \
    "$work/second.srec"

for plan in data-first below past-end; do
    expect "a download with $plan: the check and the end refused" "$(download "$plan")" \
        'initial ok' 'data ok' 'check answer 01' 'end fail error=31'
    flash_of "$plan" >/dev/null
    same_flash "a download with $plan leaves the flash as it was" "$work/both.expected" \
        "$work/$plan.srec"
done

vcard setup "$PREFIX" "$SCENARIOS/default.scn" || exit 1
flash_of setup >/dev/null
same_flash "setup keeps the flash" "$work/both.expected" "$work/setup.srec"
same "setup keeps the applied firmware" "$(firmware)" "$APPLIED_FIRMWARE"

vcard erase "$PREFIX" || exit 1
same "erase: the card's own firmware again" "$(firmware)" "$OWN_FIRMWARE"
same "erase: a blank flash" "$(flash_of erased | grep -c '^S3')" 0

download first >/dev/null
vcard setup --erase "$PREFIX" "$SCENARIOS/default.scn" || exit 1
same "setup --erase: a blank flash" "$(flash_of setup-erased | grep -c '^S3')" 0
same "setup --erase: the card's own firmware" "$(firmware)" "$OWN_FIRMWARE"

download first >/dev/null
wineserver -k
truncate -s -1 "$WINEPREFIX/drive_c/vcard/flash.bin"
same "a cut flash file is not loaded" "$(firmware)" "$OWN_FIRMWARE"
expect "the driver says why" "$(vcard status "$PREFIX")" \
    'flash: C:\vcard\flash.bin not taken (not the size of the flash), blank'
message=$(vcard flash "$PREFIX" "$work/cut.srec" 2>&1) && message="flash succeeded"
expect "flash refuses a cut file" "$message" 'bytes, not 82968'

# ---- The Windows 9x VxD ----

# Wine opens "\\.\prt119x.vxd" as the driver's device, with no access and
# FILE_FLAG_DELETE_ON_CLOSE as the program opens it. A count above the
# output length (the bound answer 0xBBBBBBBB, a fault's 0xFFFFFFFF) reaches
# the caller as it is from the VxD, and fails with error 87 on the kernel
# devices: a change in Wine that clamps it, or hangs the caller, shows here.
vcard setup "$PREFIX" "$SCENARIOS/vxd-counts.scn" || exit 1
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

# The network class keys: each subkey with its DeviceVxDs as text (with its
# zero), as bytes, or none; the next setup replaces them.
readonly NET_CLASS='HKLM\System\CurrentControlSet\Services\Class\Net'
net_class() {
    local listing
    listing=$(wine reg query "$NET_CLASS" /s 2>&1) || { echo "no Class\\Net key"; return; }
    tr -d '\r' <<<"$listing" | grep . | sed 's/^ *//'
}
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

vcard setup "$PREFIX" "$SCENARIOS/win2k-no-driver.scn" || exit 1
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

# A saved card report cut, or changed, is refused before the prefix is
# touched, naming the line; the end line written here by hand.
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

wineserver -k
if ((failures > 0)); then
    echo "vcard_check: $failures failed"
    exit 1
fi
echo "vcard_check: all passed"
