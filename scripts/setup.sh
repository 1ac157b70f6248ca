#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing, and provides the
# font "vp-font.ttf" in the project's root. Quick when everything is already there.
#
#   scripts/setup.sh          what building and playing the game needs (make run)
#   scripts/setup.sh bench    that, and what the benchmarks add (make bench)
#   scripts/setup.sh package  that, and what building the Debian package adds (make package)
#   scripts/setup.sh docs     that, and Doxygen for the engine's API reference (make docs)
#   scripts/setup.sh windows  that, and what cross-building, packing and testing the Windows
#                             program adds (make windows)
#   scripts/setup.sh test     that, and what the tests add (make test), the Windows ones included
#
# Works on Debian 12 (bookworm), 13 (trixie) and testing: every name below exists on all three and
# follows the release's own default version, except the format checker, which is pinned because
# each major version formats differently, and OpenAL, which only SFML 2 plays sound through.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
level="${1:-game}"
case "$level" in
game | bench | package | docs | windows | test) ;;
*)
    echo "usage: $0 [game|bench|package|docs|windows|test]" >&2
    exit 2
    ;;
esac

# The version of clang-format the format check runs (scripts/format.sh)
format_version=19

# Each entry: "package|why it is needed"
game_packages=(
    "g++|the C++17 compiler"
    "cmake|the build"
    "make|the commands make run, make test and make bench"
    "libsfml-dev|SFML: the window, drawing, keyboard and mouse, sound and music"
    "libx11-dev|Xlib: the game checks for a display before it opens its window"
    "libglx-dev|GLX: the game checks that the display offers OpenGL before it opens its window"
    "fonts-inconsolata|the font the game draws its characters with (copied to vp-font.ttf)"
)
# With SFML 2 only; added below when the release's SFML is version 2
openal_package="libopenal-dev|OpenAL, which SFML 2 plays sound through: the engine asks it for a sound device"
# With SFML 3 and the tests only: SFML 3 plays through the system's sound server, and the tests give
# it a private one with a null sink, whose output parec records
sound_server_packages=(
    "pulseaudio|a private sound server with a null sink, which the tests' sound plays into (SFML 3)"
    "pulseaudio-utils|parec, which records that sink for the tests that check what was played (SFML 3)"
)
bench_packages=(
    "libbenchmark-dev|Google Benchmark, which the benchmarks are written in"
    "xvfb|a virtual X server for the benchmarks and tests that open a window, where there is no display"
    "xauth|xvfb-run needs it to let programs connect to the virtual X server"
)
package_packages=(
    "dpkg-dev|dpkg-buildpackage, which builds the Debian package from debian/"
    "debhelper|dh, which builds, hardens, strips and lays out the Debian package"
    "libopenal-dev|the package's build dependencies name it on every release (SFML 2 plays through it)"
)
test_packages=(
    "desktop-file-utils|desktop-file-validate checks the installed desktop entry"
    "appstream|appstreamcli checks the installed AppStream metadata"
    "x11-apps|xwd: the installed game's check reads the window's pixels with it"
    "xdotool|the installed game's check finds its window and presses Q in it"
    "x11-utils|xprop: the installed game's check reads its window's class and icon"
    "pkgconf|pkg-config: the engine's check builds a program through vesperine-engine.pc"
    "doxygen|the engine's API reference (make docs), whose warnings fail the tests"
    "libgtest-dev|GoogleTest, which the tests are written in"
    "libxtst-dev|the X test extension: the tests press keys and move the mouse as a person would"
    "clang|libFuzzer, which fuzzes the sprite reader, comes with clang"
    "libclang-rt-dev|clang's sanitizer and fuzzer runtime, for the fuzz build"
    "ccache|a compile cache outside the clone: a second test run recompiles only what changed"
    "valgrind|memcheck runs of the whole game (docs/testing.md); the soak test reads its header to know when it runs under it"
    "imagemagick|convert and mogrify: scripts/demo.sh makes the README's animation of the demo from its frames"
)
wine_package="wine|runs the Windows program and its tests on this machine"
windows_packages=(
    "mingw-w64|the compilers for 64-bit Windows and their C and C++ runtime libraries"
    "g++-mingw-w64-x86-64-posix|the Windows C++ compiler with POSIX threads (std::thread, std::mutex)"
    "gcc-mingw-w64-x86-64-posix|the Windows C compiler with POSIX threads, for the libraries under SFML"
    "libz-mingw-w64-dev|zlib for Windows"
    "dpkg-dev|dpkg-source, which unpacks the Debian source packages of the Windows libraries"
    "nsis|makensis, which builds the Windows installer"
    "icoutils|icotool, which makes the Windows program's icon from data/vesperine.png"
    "zip|packs the Windows program's zip"
    "unzip|the Windows tests unpack the zip as a player does"
    "xvfb|a virtual X server for the Windows program under wine"
    "xauth|xvfb-run needs it to let programs connect to the virtual X server"
    "ccache|a compile cache outside the clone: a second build recompiles only what changed"
)
# For make docs alone; the tests install it with the rest
docs_package="doxygen|the engine's API reference (make docs)"
# Pinned: installed where the release has it; the format check says it was skipped elsewhere
format_package="clang-format-$format_version|the format check (clang-format $format_version exactly: versions format differently)"

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# The version apt would install from the package lists at hand, empty when the release has none
candidate() {
    apt-cache policy "$1" 2>/dev/null | awk '/Candidate:/ { if ($2 != "(none)") print $2 }'
}

lists_updated=no
update_lists() {
    if [ "$lists_updated" = no ]; then
        echo "setup: reading the release's package lists (apt-get update)"
        $sudo apt-get update -qq
        lists_updated=yes
    fi
}

wanted=("${game_packages[@]}")
if [ "$level" = bench ] || [ "$level" = test ]; then
    wanted+=("${bench_packages[@]}")
fi
if [ "$level" = package ] || [ "$level" = test ]; then
    wanted+=("${package_packages[@]}")
fi
if [ "$level" = test ]; then
    wanted+=("${test_packages[@]}")
fi
if [ "$level" = windows ] || [ "$level" = test ]; then
    wanted+=("${windows_packages[@]}")
fi
if [ "$level" = docs ]; then
    wanted+=("$docs_package")
fi

missing=()
collect_missing() {
    local entry
    missing=()
    for entry in "$@"; do
        installed "${entry%%|*}" || missing+=("$entry")
    done
}
collect_missing "${wanted[@]}"
if [ ${#missing[@]} -gt 0 ]; then
    update_lists
fi

# OpenAL only for SFML 2: the installed one's version, or else the one the release would install
sfml_version="$(dpkg-query -W -f='${Version}' libsfml-dev 2>/dev/null || true)"
installed libsfml-dev || sfml_version="$(candidate libsfml-dev)"
sfml_version="${sfml_version#*:}"
if [ "${sfml_version%%.*}" = 2 ]; then
    wanted+=("$openal_package")
elif [ "$level" = test ]; then
    wanted+=("${sound_server_packages[@]}")
fi

# The pinned clang-format where the release has it. Without package lists at hand, read them first;
# with them, a release that lacks it is not asked again on every run.
if [ "$level" = test ] && ! installed "${format_package%%|*}"; then
    if ! compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null; then
        update_lists
    fi
    if [ -n "$(candidate "${format_package%%|*}")" ]; then
        wanted+=("$format_package")
    else
        echo "setup: clang-format-$format_version is not packaged on this release; the format check will be skipped"
    fi
fi

# wine where the release has it: a release can drop it for a while (testing has, at times), and the
# Windows program is then built and packed but not run
if { [ "$level" = windows ] || [ "$level" = test ]; } && ! installed "${wine_package%%|*}"; then
    compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null || update_lists
    if [ -n "$(candidate "${wine_package%%|*}")" ]; then
        wanted+=("$wine_package")
    else
        echo "setup: wine is not packaged on this release; the Windows program will be built and packed, not run"
    fi
fi

collect_missing "${wanted[@]}"
if [ ${#missing[@]} -gt 0 ]; then
    update_lists
    case "$level" in
    game) purpose="the game" ;;
    bench) purpose="the game and its benchmarks" ;;
    package) purpose="the game and its Debian package" ;;
    docs) purpose="the game and the engine's API reference" ;;
    windows) purpose="the game and its Windows program" ;;
    test) purpose="the game and its tests" ;;
    esac
    echo "setup: installing for $purpose (apt-get install):"
    names=()
    for entry in "${missing[@]}"; do
        printf '  %-20s %s\n' "${entry%%|*}" "${entry#*|}"
        names+=("${entry%%|*}")
    done
    log="$(mktemp)"
    if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${names[@]}" >"$log" 2>&1; then
        tail -n 30 "$log"
        rm -f "$log"
        echo "setup: apt-get install failed" >&2
        exit 1
    fi
    # Everything apt installed with them (their dependencies), as apt listed it
    awk '/^The following NEW packages will be installed:/ { listing = 1 }
         listing { print "  " $0 }
         / newly installed, / { exit }' "$log"
    rm -f "$log"
fi

# The game reads its font from the working folder; it comes from the Debian package, never from
# git. The package's layout changes between releases: take the regular weight wherever it is.
font_source="$(dpkg-query -L fonts-inconsolata 2>/dev/null | grep -E '/Inconsolata(-Regular)?\.otf$' | head -n 1 || true)"
if [ -z "$font_source" ]; then
    font_source="$(dpkg-query -L fonts-inconsolata 2>/dev/null | grep -E '/Inconsolata(-Regular)?\.ttf$' | head -n 1 || true)"
fi
if [ -z "$font_source" ] && command -v fc-match >/dev/null; then
    font_source="$(fc-match -f '%{file}' 'Inconsolata:style=Regular' 2>/dev/null || true)"
fi
if [ -z "$font_source" ] || [ ! -s "$font_source" ]; then
    echo "setup: the regular Inconsolata font was not found among the files of fonts-inconsolata" >&2
    exit 1
fi
if [ ! -s "$root/vp-font.ttf" ] || ! cmp -s "$font_source" "$root/vp-font.ttf"; then
    echo "setup: copying the font $font_source to vp-font.ttf"
    cp "$font_source" "$root/vp-font.ttf"
fi
