#!/usr/bin/env bash
# Builds the engine's API reference with Doxygen (docs/Doxyfile) into build-docs/html/, from the
# engine's public headers and the pages of docs/, and fails on any Doxygen warning (an undocumented
# public class or function, a broken reference, an unknown option) and on any public function that
# is on no page: Doxygen leaves out, without a warning, the free functions of a header that has no
# \file comment. The check of that is itself checked: with one such comment taken away, it must fail.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# The version shown on the pages, from the newest entry of debian/changelog
VP_VERSION="$(sed -n '1s/^[^(]*(\([^)]*\)).*/\1/p' debian/changelog)"
export VP_VERSION
rm -rf build-docs
mkdir -p build-docs
status=0
doxygen docs/Doxyfile >build-docs/doxygen.log 2>&1 || status=$?
if [ "$status" -ne 0 ] || [ -s build-docs/warnings.log ] || grep -qi 'warning' build-docs/doxygen.log; then
    cat build-docs/warnings.log build-docs/doxygen.log >&2
    echo "check-docs: Doxygen warned or failed (status $status)" >&2
    exit 1
fi
[ -s build-docs/html/index.html ] || { echo "check-docs: no build-docs/html/index.html" >&2; exit 1; }

# Every public function of the headers in INPUT, as Doxygen sees them when told to take everything
# (its XML, one compound a file): "compound-id function-name" a line. The pages of a class or a
# header are named after the same id.
public_functions() {
    local headers="$1" xml="$2"
    (
        # Later settings override those of the file
        cat docs/Doxyfile
        echo "INPUT = $headers"
        echo "EXTRACT_ALL = YES"
        echo "GENERATE_HTML = NO"
        echo "GENERATE_XML = YES"
        echo "XML_OUTPUT = $xml"
        echo "WARN_IF_UNDOCUMENTED = NO"
        echo "WARN_AS_ERROR = NO"
        echo "WARN_LOGFILE = build-docs/$xml.log"
        echo "USE_MDFILE_AS_MAINPAGE ="
    ) | doxygen - >/dev/null 2>&1
    # Types nested privately in a class are no part of the interface
    local private
    private="$(grep -ho 'innerclass refid="[^"]*" prot="private"' build-docs/"$xml"/*.xml | cut -d'"' -f2 | sort -u)"
    for file in build-docs/"$xml"/*.xml; do
        case "$(basename "$file")" in index.xml | *_8md.xml | namespace*.xml | dir_*.xml) continue ;; esac
        grep -qx "$(basename "$file" .xml)" <<<"$private" && continue
        awk -v compound="$(basename "$file" .xml)" '
            /<memberdef kind="function"/ { wanted = ($0 ~ /prot="public"/) }
            wanted && /<name>/ { sub(/.*<name>/, ""); sub(/<\/name>.*/, ""); print compound, $0; wanted = 0 }
        ' "$file"
    done | sort -u
}

# The functions missing from the pages: each must be named on its class's or its header's page
missing_functions() {
    local html="$1" compound name
    while read -r compound name; do
        name="${name//&lt;/<}"
        name="${name//&gt;/>}"
        if [ ! -f "$html/$compound.html" ] || ! grep -qF -- "$name" "$html/$compound.html"; then
            echo "$name ($compound)"
        fi
    done
}

headers="$(sed -n 's/^INPUT *= *//p; s/^ *\(engine\/[a-z]*\) *\\\?$/\1/p' docs/Doxyfile | tr -d '\\' | xargs)"
functions="$(public_functions "$headers" xml-all)"
missing="$(missing_functions build-docs/html <<<"$functions")"
if [ -n "$missing" ]; then
    echo "check-docs: public functions on no page of the reference:" >&2
    echo "$missing" | sed 's/^/  /' >&2
    exit 1
fi

# The check catches a function left off: a copy of the headers with the \file comment of
# displayCheck.h taken away leaves displayProblem() off every page
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/engine"
cp -r engine/* "$scratch/engine/"
sed -i '/\\file/d' "$scratch/engine/graphics/displayCheck.h"
(
    cat docs/Doxyfile
    echo "INPUT = $(for d in $headers; do case "$d" in engine/*) printf '%s ' "$scratch/$d" ;; *) printf '%s ' "$d" ;; esac; done)"
    echo "OUTPUT_DIRECTORY = $scratch/out"
    echo "STRIP_FROM_PATH = $scratch/engine"
    echo "WARN_AS_ERROR = NO"
    echo "WARN_LOGFILE = $scratch/warnings.log"
) | doxygen - >/dev/null 2>&1
if ! missing_functions "$scratch/out/html" <<<"$functions" | grep -q '^displayProblem '; then
    echo "check-docs: the check did not notice displayProblem() missing from the pages" >&2
    exit 1
fi

echo "check-docs: $(find build-docs/html -name '*.html' | wc -l) pages in build-docs/html/, $(doxygen --version), no warning;" \
    "all $(wc -l <<<"$functions") public functions on their pages"
