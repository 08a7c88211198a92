#!/usr/bin/env bash
# Checks the virtual card driver under Wine with vcard_probe: the devices a
# scenario makes, the enumerate reply, requests of 8200 and 9124 bytes, the
# trace across sessions, and the flash: a download read back as S-records,
# kept across sessions and set-ups, blanked on request, and untouched by
# downloads that break the protocol. tests/wine/vcard_setup_check.sh checks
# the rest, with a prefix of its own.
#
#   tests/wine/vcard_check.sh    (VCARD_BIN: the binaries, default
#                                 build/win32-test/bin; VCARD_PREFIX: the
#                                 prefix, default build/vcard-check-prefix)
set -uo pipefail

# shellcheck source=vcard-check-common.sh
source "$(dirname "${BASH_SOURCE[0]}")/vcard-check-common.sh"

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

finish vcard_check
