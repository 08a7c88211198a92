#!/usr/bin/env bash
# The release checks: StaFwUpd.exe built in this checkout and in a copy of
# the tree at another path, one after the other, is the same file; it has no symbol
# table and no debug sections and is at most 130,000 bytes; and the package
# of the test build holds that executable, the StaFwRpt.exe built with it,
# its user's note with the TEST BUILD mark, the LICENSE and the CHANGELOG,
# in CR LF line ends, and checksums of the five that match. One line per check: "ok   name" or
# "FAIL name", the findings indented below it.
#
#   RELEASE_BUILD=build/win32-test [RELEASE_JOBS=N] tests/release/release_check.sh
#
# RELEASE_BUILD is a configured win32-test build tree of this checkout; its
# StaFwUpd and package targets are built. The copy is built in a temporary
# directory (only the StaFwUpd target) and removed afterwards.
set -uo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
ROOT=$(cd "$HERE/../.." && pwd)
readonly ROOT
BUILD=$(realpath -m "${RELEASE_BUILD:-$ROOT/build/win32-test}")
readonly BUILD
readonly JOBS=${RELEASE_JOBS:-$(nproc)}
readonly PRESET=win32-test
readonly MAX_SIZE=130000
readonly NM=${NM:-i686-w64-mingw32-nm}
readonly OBJDUMP=${OBJDUMP:-i686-w64-mingw32-objdump}
# What the package's folder holds, in the order of `sort`, and its texts
# for Windows' Notepad.
readonly PACKAGE_FILES="CHANGELOG.txt LICENSE.txt README.txt SHA256SUMS StaFwRpt.exe StaFwUpd.exe "
readonly PACKAGE_TEXTS=(README.txt LICENSE.txt CHANGELOG.txt)

failed=0

# shellcheck source=../check-report.sh
source "$HERE/../check-report.sh"

# crlf_throughout FILE: every line of FILE, the last included, ends in CR LF.
crlf_throughout() {
    [[ -s $1 ]] && [[ $(tail -c 2 "$1" | od -An -tx1 | tr -d ' ') == 0d0a ]] &&
        ! grep -q $'[^\r]$' "$1" && ! grep -q $'^$' "$1"
}

# copy_and_build DIR: the tree without its build trees into DIR, then the
# product built there; prints the log on failure.
copy_and_build() {
    local dir=$1 log=$1.log
    mkdir -p "$dir"
    tar -C "$ROOT" --exclude=./build --exclude=./.git --exclude=./.cache -cf - . | tar -C "$dir" -xf -
    if ! (cd "$dir" && cmake --preset "$PRESET" && cmake --build --preset "$PRESET" -j"$JOBS" --target StaFwUpd) \
        >"$log" 2>&1; then
        tail -n 30 "$log"
        return 1
    fi
}

main() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/stafwupd-release.XXXXXX") || exit 2
    trap 'rm -rf "$work"' EXIT
    # A path of another length and depth than the checkout's.
    local copy=$work/checkout-two/of/the/same/tree
    local exe1=$BUILD/bin/StaFwUpd.exe exe2=$copy/build/$PRESET/bin/StaFwUpd.exe

    local findings=""
    cmake --build "$BUILD" -j"$JOBS" --target StaFwUpd >"$work/own.log" 2>&1 ||
        findings+="the build in $BUILD failed: $(tail -n 20 "$work/own.log")"$'\n'
    # At least a second later, so that a time stamp of the build would differ.
    sleep 1
    copy_and_build "$copy" || findings+="the build in $copy failed"$'\n'
    if [[ -z $findings ]] && ! cmp -s "$exe1" "$exe2"; then
        findings+="$(sha256sum "$exe1" "$exe2")"$'\n'
        findings+="$(cmp -l "$exe1" "$exe2" | head -n 5)"$'\n'
    fi
    report "StaFwUpd.exe is the same file from two checkouts at different paths" "${findings%$'\n'}"
    [[ -f $exe1 ]] || { ((failed == 0)); return; }

    local size
    size=$(stat -c %s "$exe1")
    report "StaFwUpd.exe is at most $MAX_SIZE bytes" \
        "$( ((size <= MAX_SIZE)) || echo "$size bytes")"

    local symbols debug
    symbols=$("$NM" "$exe1" 2>&1)
    debug=$("$OBJDUMP" -h "$exe1" | awk '$2 ~ /^\.debug/ { print $2 }')
    report "StaFwUpd.exe has no symbol table and no debug sections" \
        "$([[ $symbols == *"no symbols"* ]] || echo "nm: $(head -n 3 <<<"$symbols")")${debug:+debug sections: $debug}"

    findings=""
    local zip unpacked=$work/unpacked
    if ! cmake --build "$BUILD" --target package >"$work/package.log" 2>&1; then
        findings+="the package target failed: $(tail -n 20 "$work/package.log")"$'\n'
    else
        zip=$(find "$BUILD" -maxdepth 1 -name 'StaFwUpd-*-win32-TEST-BUILD.zip' | sort | head -n 1)
        if [[ -z $zip ]]; then
            findings+="no StaFwUpd-<version>-win32-TEST-BUILD.zip in $BUILD"$'\n'
        else
            mkdir -p "$unpacked"
            (cd "$unpacked" && cmake -E tar xf "$zip")
            local dir
            dir=$unpacked/$(basename "$zip" .zip)
            local name contents
            contents=$(find "$dir" -mindepth 1 -printf '%f\n' | sort | tr '\n' ' ')
            [[ $contents == "$PACKAGE_FILES" ]] ||
                findings+="$(basename "$zip") holds: $contents; expected: $PACKAGE_FILES"$'\n'
            if [[ -f $dir/SHA256SUMS ]]; then
                local check
                check=$(cd "$dir" && sha256sum -c SHA256SUMS 2>&1) || findings+="sha256sum -c: $check"$'\n'
                for name in StaFwUpd.exe StaFwRpt.exe "${PACKAGE_TEXTS[@]}"; do
                    grep -q "^[0-9a-f]\{64\}  $name\$" "$dir/SHA256SUMS" ||
                        findings+="SHA256SUMS names no $name"$'\n'
                done
                # The note tells the user that its lines end in LF alone.
                grep -q $'\r' "$dir/SHA256SUMS" && findings+="SHA256SUMS has a CR"$'\n'
            fi
            for name in "${PACKAGE_TEXTS[@]}"; do
                [[ -f $dir/$name ]] || continue
                crlf_throughout "$dir/$name" || findings+="$name has a line that does not end in CR LF"$'\n'
            done
            for name in LICENSE CHANGELOG; do
                [[ -f $dir/$name.txt ]] && ! cmp -s "$dir/$name.txt" <(sed 's/$/\r/' "$ROOT/$name") &&
                    findings+="its $name.txt is not the repository's $name with CR LF line ends"$'\n'
            done
            [[ -f $dir/StaFwUpd.exe ]] && ! cmp -s "$dir/StaFwUpd.exe" "$exe1" &&
                findings+="its StaFwUpd.exe differs from the one built"$'\n'
            [[ -f $dir/StaFwRpt.exe ]] && ! cmp -s "$dir/StaFwRpt.exe" "$BUILD/bin/StaFwRpt.exe" &&
                findings+="its StaFwRpt.exe differs from the one built"$'\n'
            [[ -f $dir/README.txt ]] && ! head -n 1 "$dir/README.txt" | grep -q '^TEST BUILD' &&
                findings+="its README.txt does not begin with the TEST BUILD mark"$'\n'
        fi
    fi
    report "the test build's package holds that StaFwUpd.exe, StaFwRpt.exe, its note, LICENSE.txt, CHANGELOG.txt and matching checksums" \
        "${findings%$'\n'}"
    ((failed == 0))
}

main "$@"
