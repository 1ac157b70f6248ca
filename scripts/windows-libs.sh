#!/usr/bin/env bash
# Cross-builds the libraries the Windows program needs (FreeType, OpenAL Soft, Ogg, Vorbis, FLAC and
# SFML) from Debian's source packages with mingw-w64, into a folder kept outside the clone and
# named after the sources' versions and the compiler's, so a second run, from any clone, builds
# nothing. Prints that folder on its last line of standard output.
#
#   scripts/windows-libs.sh [JOBS]
#
# The sources come through apt's source client with a private configuration: deb-src entries made
# at run time from the machine's own Debian entry (same address, same keyring), its own package
# lists and download folder. apt checks every file it fetches against the release's signed Sources
# index. The machine's apt configuration is never changed.
#
# Which release each library comes from: every file of Debian 12's freetype, libogg, libvorbis, flac
# and libsfml is served; of openal-soft only Debian 13's upstream tarball is (the .dsc and Debian's
# own tarball of either release are not), so OpenAL Soft is built from that tarball alone.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${1:-2}"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/vesperine/windows"
mkdir -p "$cache_root"

say() { echo "windows-libs: $*" >&2; }
fail() {
    say "$*"
    exit 1
}

for tool in x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-g++-posix cmake apt-get dpkg-source; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh windows installs it)"
done

# The machine's Debian entry: the first deb entry, in either source format, whose suites name this
# release's code name (or failing that any Debian entry), with its address and keyring
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
machine_entries() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'function flush() { if (types ~ /(^| )deb( |$)/ && uris != "") print uris "|" suites "|" signed; types = uris = suites = signed = "" }
             /^[ \t]*$/ { flush(); next }
             /^#/ { next }
             tolower($1) == "types:" { $1 = ""; types = substr($0, 2) }
             tolower($1) == "uris:" { uris = $2 }
             tolower($1) == "suites:" { $1 = ""; suites = substr($0, 2) }
             tolower($1) == "signed-by:" { signed = $2 }
             END { flush() }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk '$1 == "deb" { signed = ""; i = 2
                 if ($2 ~ /^\[/) { while (i <= NF) { if ($i ~ /signed-by=/) { signed = $i; sub(/.*signed-by=/, "", signed); sub(/\].*/, "", signed) }
                                                      if ($i ~ /\]$/) { i++; break } i++ } }
                 print $i "|" $(i + 1) "|" signed }' "$f"
    done
}
entry=""
while IFS= read -r line; do
    suites=" ${line#*|}"
    suites="${suites%|*} "
    if [ -n "$codename" ] && [[ "$suites" == *" $codename "* ]]; then
        entry="$line"
        break
    fi
    if [ -z "$entry" ] && [[ "${line##*|}" == *debian-archive-keyring* ]] && [[ "$suites" != *-security* ]]; then
        entry="$line"
    fi
done < <(machine_entries)
[ -n "$entry" ] || fail "no Debian entry found among the machine's apt sources"
uri="${entry%%|*}"
signed="${entry##*|}"

# Which SFML the machine's own build uses: the Windows one has the same major version
sfml_version="$(dpkg-query -W -f='${Version}' libsfml-dev 2>/dev/null || true)"
sfml_version="${sfml_version#*:}"
sfml_major="${sfml_version%%.*}"
[ -n "$sfml_major" ] || fail "libsfml-dev is not installed (scripts/setup.sh installs it)"

# Each library: "name|source package|release|what to fetch (all: the source package; tar: its
# upstream tarball alone)"
libraries=(
    "freetype|freetype|bookworm|all"
    "ogg|libogg|bookworm|all"
    "vorbis|libvorbis|bookworm|all"
    "flac|flac|bookworm|all"
)
if [ "$sfml_major" = 2 ]; then
    libraries+=("openal|openal-soft|trixie|tar" "sfml|libsfml|bookworm|all")
    suites="bookworm trixie"
else
    # SFML 3 plays through its own mixer and needs no OpenAL; its source is in the newer releases
    libraries+=("sfml|libsfml|unstable|tar")
    suites="bookworm unstable"
fi
declare -A release_name=([bookworm]="Debian 12" [trixie]="Debian 13" [unstable]="Debian unstable")

# The private apt configuration, kept with the cache so that a second run downloads only what changed
apt_dir="$cache_root/apt"
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
{
    echo "Types: deb-src"
    echo "URIs: $uri"
    echo "Suites: $suites"
    echo "Components: main"
    [ -z "$signed" ] || echo "Signed-By: $signed"
} >"$apt_dir/sources/vesperine.sources"
apt_options=(-o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt_dir/sources"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o Dir::Etc::preferencesparts=/dev/null -o Debug::NoLocking=1)
if [ "$(id -u)" -eq 0 ]; then
    # apt's download user cannot write into a private folder of root's
    apt_options+=(-o APT::Sandbox::User=root)
fi
apt_log="$apt_dir/last.log"
if ! apt-get "${apt_options[@]}" -q update >"$apt_log" 2>&1; then
    cat "$apt_log" >&2
    fail "reading the source package lists failed"
fi

# The files each library's source consists of, with their checksums as the signed index gives them
source_files() {
    local package="$1" release="$2" mode="$3" only=()
    [ "$mode" = all ] || only=(--tar-only)
    apt-get "${apt_options[@]}" -q source --print-uris "${only[@]}" "$package/$release" 2>/dev/null | grep "^'" |
        awk '{ print $2, $4 }'
}
compiler="$(x86_64-w64-mingw32-g++-posix --version | head -n 1)"
runtime="$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev 2>/dev/null || true)"
key_text="recipe 1
compiler $compiler
runtime $runtime
"
for library in "${libraries[@]}"; do
    IFS='|' read -r name package release mode <<<"$library"
    files="$(source_files "$package" "$release" "$mode")"
    [ -n "$files" ] || fail "$package has no source in ${release_name[$release]}"
    key_text+="$name $package $release $mode
$files
"
done
key="$(printf '%s' "$key_text" | sha256sum | cut -c 1-16)"
prefix="$cache_root/$key"
if [ -f "$prefix/.complete" ]; then
    say "libraries cached in $prefix"
    echo "$prefix"
    exit 0
fi

# Sources and build folders beside the prefix, which is complete once it holds .complete; a run
# that was stopped goes on with the library it was building
work="$cache_root/build-$key"
mkdir -p "$prefix" "$work/src"
printf '%s' "$key_text" >"$prefix/sources.txt"
export VP_WINDOWS_PREFIX="$prefix"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

# Fetches and unpacks one library's source, leaves its folder's name in $source_dir
fetch() {
    local package="$1" release="$2" mode="$3" dir="$work/src/$1"
    if [ ! -f "$dir/.unpacked" ]; then
        rm -rf "$dir"
        mkdir -p "$dir"
        local only=()
        [ "$mode" = all ] || only=(--tar-only)
        if ! (cd "$dir" && apt-get "${apt_options[@]}" -q source --download-only "${only[@]}" "$package/$release") >"$dir/fetch.log" 2>&1; then
            cat "$dir/fetch.log" >&2
            fail "fetching the source of $package from ${release_name[$release]} failed"
        fi
        if [ "$mode" = all ]; then
            (cd "$dir" && dpkg-source -x ./*.dsc tree) >>"$dir/fetch.log" 2>&1 || {
                cat "$dir/fetch.log" >&2
                fail "unpacking $package failed"
            }
        else
            mkdir "$dir/tree"
            tar -xf "$dir"/*.orig.tar.* -C "$dir/tree" --strip-components=1
        fi
        touch "$dir/.unpacked"
    fi
    source_dir="$dir/tree"
}

# Configures, builds and installs one CMake project into the prefix
cmake_build() {
    local name="$1" src="$2"
    shift 2
    local build="$work/build/$name" log="$work/build/$name.log"
    rm -rf "$build"
    mkdir -p "$build"
    if ! {
        cmake -S "$src" -B "$build" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
            -DCMAKE_PREFIX_PATH="$prefix" "$@" &&
            cmake --build "$build" -j "$jobs" &&
            cmake --install "$build"
    } >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        fail "building $name failed (whole log: $log)"
    fi
}

# Keeps a library's licence texts for the program's package
keep_licences() {
    local name="$1" src="$2"
    shift 2
    mkdir -p "$prefix/licences/$name"
    local file
    for file in "$@"; do
        [ -f "$src/$file" ] && cp "$src/$file" "$prefix/licences/$name/"
    done
    [ -f "$src/debian/copyright" ] && cp "$src/debian/copyright" "$prefix/licences/$name/copyright"
    return 0
}

build_library() {
    local name="$1" src="$2"
    case "$name" in
    freetype)
        cmake_build "$name" "$src" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
            -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
        keep_licences "$name" "$src" LICENSE.TXT docs/FTL.TXT docs/GPLv2.TXT
        ;;
    ogg)
        cmake_build "$name" "$src" -DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
        keep_licences "$name" "$src" COPYING
        ;;
    vorbis)
        cmake_build "$name" "$src" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF
        keep_licences "$name" "$src" COPYING
        ;;
    flac)
        # Without the stack protector: SFML's audio library would need libssp at its link
        cmake_build "$name" "$src" -DBUILD_SHARED_LIBS=OFF -DWITH_STACK_PROTECTOR=OFF -DBUILD_PROGRAMS=OFF \
            -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF -DBUILD_CXXLIBS=OFF -DINSTALL_MANPAGES=OFF \
            -DWITH_OGG=ON
        keep_licences "$name" "$src" COPYING.Xiph
        ;;
    openal)
        # A DLL of its own (LGPL), with Windows' own sound outputs
        cmake_build "$name" "$src" -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF -DALSOFT_TESTS=OFF \
            -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF \
            -DALSOFT_INSTALL_EXAMPLES=OFF -DALSOFT_INSTALL_UTILS=OFF
        keep_licences "$name" "$src" COPYING BSD-3Clause LICENSE-pffft
        ;;
    sfml)
        cmake_build "$name" "$src" -DBUILD_SHARED_LIBS=ON -DSFML_USE_SYSTEM_DEPS=ON -DSFML_BUILD_NETWORK=OFF \
            -DSFML_BUILD_EXAMPLES=OFF -DSFML_BUILD_DOC=OFF -DSFML_BUILD_TEST_SUITE=OFF \
            -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
            -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
            -DSFML_INSTALL_PKGCONFIG_FILES=OFF
        keep_licences "$name" "$src" license.md license.txt LICENSE.md
        ;;
    esac
}

started=$SECONDS
for library in "${libraries[@]}"; do
    IFS='|' read -r name package release mode <<<"$library"
    stamp="$prefix/.built-$name"
    if [ -f "$stamp" ]; then
        printf 'windows-libs: %-9s %-24s (%s) already built\n' "$name" "$(cat "$stamp")" "${release_name[$release]}" >&2
        continue
    fi
    begun=$SECONDS
    fetch "$package" "$release" "$mode"
    version="$(awk '{ print $1 }' <<<"$(source_files "$package" "$release" "$mode")" | head -n 1)"
    version="${version#*_}"
    version="${version%.dsc}"
    version="${version%.orig.tar.*}"
    build_library "$name" "$source_dir"
    echo "$package $version" >"$stamp"
    printf 'windows-libs: %-9s %-24s (%s) built in %d s\n' "$name" "$package $version" "${release_name[$release]}" \
        $((SECONDS - begun)) >&2
done

rm -rf "$work"
touch "$prefix/.complete"
say "all built in $((SECONDS - started)) s, in $prefix"
echo "$prefix"
