# shellcheck shell=bash
# Sourced by the scripts of the Wine tests that set the virtual card up and
# run programs on it. On the X server WINE_TEST_DISPLAY, the session that
# starts the card runs the programs too (scripts/virtual-card setup
# --keep-session: a new session costs about a second of CPU), and a test
# that passed leaves it to the next test on the prefix, whose set-up
# restarts the card in it (tests/wine/with-prefix --keep-session hands it
# on, tests/wine/x-servers ends it with the X servers); on an X server of
# its own (scripts/headless), which lives as long as one command, a session
# for each.
#
#   card_session ROOT DESKTOP
#       sets SETUP_CARD, the set-up command before PREFIX SCENARIO (with
#       --erase, and --desktop DESKTOP); ON_SERVER, the command before a
#       program to run on the X server; KEPT, 1 when the session is kept.
#   end_card_session PASSED
#       at the end of the test, PASSED 1 when every check passed: a kept
#       session stays then, and WINEPREFIX/kept-session says so to the next
#       test; any other ends, so that nothing a failure left running meets
#       the next test.

# shellcheck disable=SC2034  # set for the script that sources this
card_session() {
    SETUP_CARD=("$1/scripts/virtual-card" setup --erase --desktop "$2")
    ON_SERVER=("$1/scripts/headless")
    KEPT=0
    if [[ -n ${WINE_TEST_DISPLAY:-} ]]; then
        SETUP_CARD=(env DISPLAY="$WINE_TEST_DISPLAY" "${SETUP_CARD[@]}" --keep-session)
        ON_SERVER=(env DISPLAY="$WINE_TEST_DISPLAY")
        KEPT=1
    fi
}

end_card_session() {
    if ((KEPT && $1)); then
        : >"$WINEPREFIX/kept-session"
        return 0
    fi
    wineserver -k 2>/dev/null || true
}
