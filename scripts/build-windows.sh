#!/usr/bin/env bash
# Builds the Windows program from the same sources with mingw-w64, on the libraries of
# scripts/windows-libs.sh, and packs it twice in build-windows/: vesperine-<version>-windows-x64.zip,
# to unzip anywhere and double-click, and vesperine-<version>-setup.exe, the installer.
#
#   scripts/build-windows.sh [JOBS]
#
# The zip holds the program, exactly the DLLs it needs (read from the import tables of the program
# and of each DLL taken, and checked: every one is found, none is there for nothing), the game's
# data, its font with the font's licence, the licences of everything bundled and README.txt.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="${1:-2}"
out="$root/build-windows"
objdump=x86_64-w64-mingw32-objdump
cxx=x86_64-w64-mingw32-g++-posix

version="$(sed -n '1s/^[^(]*(\([^)]*\)).*/\1/p' debian/changelog)"
version="${version%%-*}"
[ -n "$version" ] || {
    echo "build-windows: no version in debian/changelog" >&2
    exit 1
}
name="vesperine-$version-windows-x64"

prefix="$(scripts/windows-libs.sh "$jobs" | tail -n 1)"

# The compile cache, as for the Linux builds: relative paths, so that clones share it
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
echo "build-windows: building the program"
log="$out/build.log"
mkdir -p "$out"
if ! {
    cmake -S . -B "$out/build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DVP_WINDOWS_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
        -DVP_INSTALL=OFF -DVP_WARNINGS_AS_ERRORS=ON "${launcher[@]}" &&
        cmake --build "$out/build" -j "$jobs" --target vesperine
} >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "build-windows: the build failed (whole log: $log)" >&2
    exit 1
fi
program="$out/build/vesperine.exe"

# Windows' own DLLs, which every Windows has: the program may import these and nothing else
# that it does not bring
system_dlls=" advapi32.dll comdlg32.dll dsound.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll
 oleaut32.dll opengl32.dll setupapi.dll shell32.dll user32.dll version.dll winmm.dll ws2_32.dll avrt.dll
 cfgmgr32.dll dinput8.dll hid.dll shlwapi.dll uuid.dll "
system_dlls=" $(echo $system_dlls) "

imports() {
    "$objdump" -p "$1" | awk '/DLL Name:/ { print $3 }'
}
# Where a DLL that is not Windows' own comes from: the libraries' prefix or the compiler's runtime
find_dll() {
    local dll="$1" found
    for found in "$prefix/bin/$dll" "$prefix/lib/$dll"; do
        [ -f "$found" ] && echo "$found" && return 0
    done
    found="$("$cxx" -print-file-name="$dll")"
    [ "$found" != "$dll" ] && [ -f "$found" ] && echo "$found" && return 0
    found="/usr/x86_64-w64-mingw32/lib/$dll"
    [ -f "$found" ] && echo "$found" && return 0
    return 1
}

stage="$out/stage/$name"
rm -rf "$out/stage"
mkdir -p "$stage"
cp "$program" "$stage/"
x86_64-w64-mingw32-strip "$stage/vesperine.exe"

# The DLLs the program needs, and those they need in turn
declare -A taken=()
pending=("$stage/vesperine.exe")
missing=()
while [ ${#pending[@]} -gt 0 ]; do
    file="${pending[0]}"
    pending=("${pending[@]:1}")
    while IFS= read -r dll; do
        lower="${dll,,}"
        [[ "$system_dlls" == *" $lower "* ]] && continue
        [[ "$lower" == api-ms-win-* ]] && continue
        [ -n "${taken[$lower]:-}" ] && continue
        if source="$(find_dll "$dll")"; then
            taken[$lower]="$dll"
            cp "$source" "$stage/$dll"
            pending+=("$stage/$dll")
        else
            missing+=("$dll (imported by $(basename "$file"))")
        fi
    done < <(imports "$file")
done
if [ ${#missing[@]} -gt 0 ]; then
    printf 'build-windows: not found: %s\n' "${missing[@]}" >&2
    exit 1
fi
# Checked again from the staged folder alone: each DLL there is imported by the program or by
# another DLL there, and each import is there or is Windows' own
all_imports="$(for file in "$stage"/*.exe "$stage"/*.dll; do imports "$file"; done)"
for dll in "$stage"/*.dll; do
    base="$(basename "$dll")"
    if ! grep -qix "$base" <<<"$all_imports"; then
        echo "build-windows: $base is imported by nothing" >&2
        exit 1
    fi
done
for file in "$stage"/*.exe "$stage"/*.dll; do
    while IFS= read -r dll; do
        lower="${dll,,}"
        if [[ "$system_dlls" != *" $lower "* ]] && [[ "$lower" != api-ms-win-* ]] && [ ! -f "$stage/$dll" ]; then
            echo "build-windows: $(basename "$file") imports $dll, which is neither bundled nor Windows' own" >&2
            exit 1
        fi
    done < <(imports "$file")
done
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.dll

# The game's data, as the Linux package installs it
mkdir -p "$stage/sprites" "$stage/sounds" "$stage/demo"
cp sprites/*-spr.txt "$stage/sprites/"
cp sounds/*.wav sounds/*.flac "$stage/sounds/"
cp demo/won-game.vpr "$stage/demo/"
cp vp-font.ttf "$stage/vp-font.ttf"
cp LICENSE "$stage/LICENSE"

# The licences of everything that comes with the game
licences="$stage/licences"
mkdir -p "$licences/font"
cp /usr/share/doc/fonts-inconsolata/copyright "$licences/font/Inconsolata-OFL.txt"
for library in "$prefix"/licences/*; do
    cp -r "$library" "$licences/"
done
mkdir -p "$licences/mingw-w64-runtime"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$licences/mingw-w64-runtime/gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$licences/mingw-w64-runtime/winpthreads.txt"
sed "s/@VERSION@/$version/g; s/@DLLS@/$(ls "$stage"/*.dll | xargs -n 1 basename | tr '\n' ' ')/" \
    data/windows-readme.txt.in >"$stage/README.txt"
# Windows' editors expect CR LF line ends in a text for people
sed -i 's/\r*$/\r/' "$stage/README.txt"

zip_file="$out/$name.zip"
rm -f "$zip_file"
(cd "$out/stage" && zip -q -r -X "$zip_file" "$name")
echo "build-windows: $(basename "$zip_file"), $(du -k "$zip_file" | cut -f 1) KiB: vesperine.exe with $(ls "$stage"/*.dll | xargs -n 1 basename | tr '\n' ' ')"

# The installer, from the same files
installer="$out/vesperine-$version-setup.exe"
rm -f "$installer"
# The installer installs and removes exactly these DLLs, by name
dll_list="$out/installer-dlls.nsh"
{
    echo '!macro INSTALL_DLLS'
    for dll in "$stage"/*.dll; do echo "    File \"$dll\""; done
    echo '!macroend'
    echo '!macro REMOVE_DLLS'
    for dll in "$stage"/*.dll; do echo "    Delete \"\$INSTDIR\\$(basename "$dll")\""; done
    echo '!macroend'
} >"$dll_list"
if ! makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DICON="$out/build/windows/vesperine.ico" \
    -DOUTFILE="$installer" -DDLLS="$dll_list" data/vesperine.nsi >"$out/installer.log" 2>&1; then
    cat "$out/installer.log" >&2
    echo "build-windows: the installer failed" >&2
    exit 1
fi
echo "build-windows: $(basename "$installer"), $(du -k "$installer" | cut -f 1) KiB"
