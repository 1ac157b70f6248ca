#!/usr/bin/env bash
# The engine as another project meets it once installed: the component engine (the name
# find_package asks for), installed into a private folder, holds the public headers (not the private SFML seam), the static library,
# the CMake package, the pkg-config file and the licence. A tiny program (tests/engine-consumer)
# built with clang and no C++ standard set compiles, links and runs against it, once through
# CMake's find_package(Vesperine 1.0 REQUIRED COMPONENTS engine) and once through pkg-config;
# asking the CMake package for a component it does not have fails. The component's earlier name,
# dev, installs the same files.
#
#   scripts/check-engine-package.sh [BUILD]    (BUILD: a configured build folder of this project, default build)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
build="${1:-build}"
jobs="$(nproc)"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() {
    echo "check-engine-package: $*" >&2
    exit 1
}

cmake --build "$build" -j "$jobs" --target vp_engine
cmake --install "$build" --component engine --prefix "$prefix/usr" >/dev/null
installed="$(cd "$prefix/usr" && find . -type f | sort)"
cmake --install "$build" --component dev --prefix "$prefix/dev" >/dev/null
[ "$(cd "$prefix/dev" && find . -type f | sort)" = "$installed" ] ||
    fail "--component dev installs other files than --component engine"
for wanted in include/vesperine/GameManager.h lib/libvp_engine.a lib/cmake/Vesperine/VesperineConfig.cmake \
    lib/pkgconfig/vesperine-engine.pc share/doc/vesperine-engine/LICENSE; do
    grep -qx "./$wanted" <<<"$installed" || fail "$wanted is not installed"
done
! grep -q 'sfmlCompat' <<<"$installed" || fail "the private SFML seam is installed"
echo "check-engine-package: $(wc -l <<<"$installed") files installed by --component engine (and dev), the licence and the pkg-config file among them"

# Through CMake, with clang and no standard set
consumer="$prefix/cmake-consumer"
CXX=clang++ cmake -S tests/engine-consumer -B "$consumer" -DCMAKE_PREFIX_PATH="$prefix/usr" >/dev/null
cmake --build "$consumer" -j "$jobs"
"$consumer/engine-consumer"

# A component the package does not have is refused
unknown="$prefix/unknown-component"
mkdir -p "$unknown"
printf 'cmake_minimum_required(VERSION 3.25)\nproject(Unknown LANGUAGES CXX)\nfind_package(Vesperine 1.0 REQUIRED COMPONENTS engine nonsense)\n' \
    >"$unknown/CMakeLists.txt"
if cmake -S "$unknown" -B "$unknown/build" -DCMAKE_PREFIX_PATH="$prefix/usr" >/dev/null 2>&1; then
    fail "find_package(Vesperine COMPONENTS engine nonsense) succeeded"
fi
echo "check-engine-package: find_package refuses a component the package does not have"

# Through pkg-config, with clang and no standard set
export PKG_CONFIG_PATH="$prefix/usr/lib/pkgconfig"
echo "check-engine-package: pkg-config vesperine-engine $(pkg-config --modversion vesperine-engine)"
# shellcheck disable=SC2046 # the flags are words
clang++ -o "$prefix/pkg-config-consumer" tests/engine-consumer/main.cpp $(pkg-config --cflags --libs vesperine-engine)
"$prefix/pkg-config-consumer"
echo "check-engine-package: the consumer builds and runs through CMake and through pkg-config"
