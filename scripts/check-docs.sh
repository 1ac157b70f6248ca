#!/usr/bin/env bash
# Builds the engine's API reference with Doxygen (docs/Doxyfile) into build-docs/html/, from the
# engine's public headers and docs/mainpage.md, and fails on any Doxygen warning: an undocumented
# public class or function, a broken reference, an unknown option.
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
echo "check-docs: $(find build-docs/html -name '*.html' | wc -l) pages in build-docs/html/, $(doxygen --version), no warning"
