#!/usr/bin/env bash
# Checks how tests/wine/with-prefix hands on a Wine session that a test left
# running on its prefix: into the next command only with --keep-session and
# when the prefix's kept-session file says the session was left on purpose;
# otherwise it ends before the command runs. The file goes either way. One
# line "ok   name" or "FAIL name: ..." per case, on a pool of its own.
#
#   WINE_TEST_BASE=DIR tests/wine/with_prefix_check.sh   (DIR: a prefix to copy)
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
readonly ROOT
readonly BASE=${WINE_TEST_BASE:?a Wine prefix to copy}
readonly START_TENTHS=100
# shellcheck source=expect.sh
source "$ROOT/tests/wine/expect.sh"

# The option, whether the test before left the word (and how many seconds
# ago), what then runs when the command does. A kept session lives 60 s
# after its last program; one left 30 s ago or more may end under the
# command. Below that edge by a few seconds, as the clock runs on between
# the word and with-prefix's look at it.
readonly CASES=(
    "--keep-session left:0 runs"
    "--keep-session left:27 runs"
    "--keep-session left:30 ended"
    "--keep-session left:59 ended"
    "--keep-session none ended"
    "- left:0 ended"
    "- none ended"
)

pool=$(mktemp -d)
readonly PREFIX=$pool/prefix-1
end_server() {
    WINEPREFIX=$PREFIX wineserver -k 2>/dev/null
    WINEPREFIX=$PREFIX wineserver -w 2>/dev/null
}
trap 'end_server; rm -rf "$pool"' EXIT
# Made here, so that with-prefix copies no base prefix.
cp -a "$BASE" "$PREFIX" || exit 1
unset CTEST_RESOURCE_GROUP_0_PREFIXES WINE_TEST_DISPLAY
export WINE_TEST_PREFIXES=$pool

# Whether a Wine server runs for the prefix: Wine names its folder, the
# server's working folder, after the prefix's device and inode.
server() {
    local name pid
    name=server-$(printf '%x-%x' "$(stat -c %d "$PREFIX")" "$(stat -c %i "$PREFIX")")
    for pid in $(pgrep wineserver); do
        if [[ $(readlink "/proc/$pid/cwd" 2>/dev/null) == */"$name" ]]; then
            echo runs
            return
        fi
    done
    echo ended
}

for entry in "${CASES[@]}"; do
    read -r option left expected <<<"$entry"
    word=${left%%:*} age=${left#*:}
    shown=$option
    [[ $option == - ]] && shown="without --keep-session"
    if [[ $word == left ]]; then
        shown+=", the word left ${age} s ago"
    else
        shown+=", no word left"
    fi
    name="with-prefix $shown: the session $expected"
    WINEPREFIX=$PREFIX wineserver -p60 2>/dev/null
    for ((tenth = 0; tenth < START_TENTHS; ++tenth)); do
        [[ $(server) == runs ]] && break
        sleep 0.1
    done
    if [[ $(server) != runs ]]; then
        fail "$name: no Wine server started for the prefix"
        continue
    fi
    rm -f "$PREFIX/kept-session"
    [[ $word == left ]] && touch -d "@$(($(date +%s) - age))" "$PREFIX/kept-session"
    arguments=()
    [[ $option == - ]] || arguments=("$option")
    # shellcheck disable=SC2016  # the command's shell expands it
    seen=$("$ROOT/tests/wine/with-prefix" "${arguments[@]}" WINEPREFIX bash -c 'echo "$WINEPREFIX"' 2>&1)
    after=$(server)
    word_after=$([[ -f $PREFIX/kept-session ]] && echo "left" || echo "gone")
    if [[ $seen == "$PREFIX" && $after == "$expected" && $word_after == gone ]]; then
        ok "$name"
    else
        fail "$name: the command saw WINEPREFIX=$seen, the session $after, the word $word_after"
    fi
    end_server
done
((failures == 0))
