# shellcheck shell=bash
# The report of a check of the shell checks (sourced): one line "ok   name",
# or "FAIL name: ..." with the text it looked in, counted in $failures.
failures=${failures:-0}

ok() { echo "ok   $1"; }
fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}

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
