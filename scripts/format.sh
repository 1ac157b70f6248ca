#!/usr/bin/env bash
# The sources' format (.clang-format), by one clang-format major version, since each version
# formats some constructs differently.
#
#   scripts/format.sh         checks every tracked source, fails on a difference
#   scripts/format.sh --fix   formats them in place
#
# Where that version is not installed (a release that does not package it), says so on one line
# and succeeds: another version's opinion is no verdict.
set -euo pipefail

version=19

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

formatter=""
if command -v "clang-format-$version" >/dev/null; then
    formatter="clang-format-$version"
elif command -v clang-format >/dev/null &&
    clang-format --version | grep -Eq "clang-format version $version\."; then
    formatter="clang-format"
fi
if [ -z "$formatter" ]; then
    echo "format: skipped: clang-format $version is not installed (not packaged on this release?); the check needs exactly that version"
    exit 0
fi

if [ "${1:-}" = "--fix" ]; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 "$formatter" -i
else
    git ls-files -z '*.cpp' '*.h' | xargs -0 "$formatter" --dry-run --Werror
    echo "format: clean ($("$formatter" --version | grep -o 'version [0-9.]*'))"
fi
