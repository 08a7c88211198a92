# shellcheck shell=bash
# The check scripts' one line per check: "ok   NAME", or "FAIL NAME" with the
# findings indented below it, which marks the run as failed. Sourced; the
# script starts with failed=0 and ends with ((failed == 0)).
report() {  # report NAME FINDINGS
    if [[ -z $2 ]]; then
        echo "ok   $1"
    else
        echo "FAIL $1"
        printf '%s\n' "$2" | sed 's/^/       /'
        # shellcheck disable=SC2034  # the sourcing script's
        failed=1
    fi
}
