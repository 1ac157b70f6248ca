#!/usr/bin/env bash
# Builds the game's Debian package from debian/ with dpkg-buildpackage, unsigned, binary only, and
# moves what it writes beside the source folder into build-package/. The package is for the
# Debian release it is built on: it depends on that release's SFML libraries.
#
#   scripts/build-package.sh [JOBS]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="${1:-$(nproc)}"

version="$(dpkg-parsechangelog -S Version)"
arch="$(dpkg-architecture -qDEB_HOST_ARCH)"
# dpkg-buildpackage writes the package, its debug symbols, .buildinfo and .changes to the parent
# folder; these are their names
products=(
    "vesperine_${version}_${arch}.deb"
    "vesperine-dbgsym_${version}_${arch}.deb"
    "vesperine-dbgsym_${version}_${arch}.ddeb"
    "vesperine_${version}_${arch}.buildinfo"
    "vesperine_${version}_${arch}.changes"
)

rm -rf build-package
mkdir -p build-package
# Cleaned before and after, so the source tree keeps only its own files
DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -b -us -uc --post-clean
for product in "${products[@]}"; do
    if [ -e "../$product" ]; then
        mv "../$product" build-package/
    fi
done
echo "build-package: $(cd build-package && ls)"
