#!/usr/bin/env bash
# The repository's own files as its tools want them; a finding fails. With
# "format", every C and C++ source as .clang-format lays it out
# (clang-format --dry-run -Werror); with "shellcheck", every shell script
# clean by shellcheck, with .shellcheckrc.
# The files are those of the checkout that git does not ignore, listed when
# the check runs: a new one is checked without configuring again.
#
#   tests/style/check.sh format|shellcheck
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
readonly ROOT

die() {
    echo "style check: $*" >&2
    exit 2
}

# The files git would take, NUL-separated.
own_files() {
    git -C "$ROOT" ls-files -z --cached --others --exclude-standard -- "$@" ||
        die "not a git checkout: $ROOT"
}

# Scripts by their first line, and sourced ones by their name.
shell_scripts() {
    local file
    while IFS= read -r -d '' file; do
        [[ -f $ROOT/$file ]] || continue
        if [[ $file == *.sh ]] || head -n 1 "$ROOT/$file" | grep -qE '^#!.*[/ ](ba)?sh$'; then
            printf '%s\0' "$file"
        fi
    done < <(own_files)
}

cd "$ROOT"
case ${1:-} in
    format)
        command -v clang-format >/dev/null || die "clang-format is missing (package clang-format)"
        own_files '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
        ;;
    shellcheck)
        command -v shellcheck >/dev/null || die "shellcheck is missing (package shellcheck)"
        shell_scripts | xargs -0 shellcheck
        ;;
    *) die "usage: tests/style/check.sh format|shellcheck" ;;
esac
