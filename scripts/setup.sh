#!/usr/bin/env bash
# Installs what the build, the game and the tests need, only when missing, and provides the
# font "vp-font.ttf" in the project's root. Quick when everything is already there.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
    g++ cmake make pkg-config
    libsfml-dev libopenal-dev libgtest-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils libxtst-dev libx11-dev
    fonts-inconsolata
    clang clang-format libclang-rt-14-dev valgrind
)
# The installed game: the desktop files' validators, CPack's Debian tools, and xwd for the
# installed game's check
packages+=(desktop-file-utils appstream dpkg-dev file x11-apps)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# The game reads its font from the working folder; it comes from the Debian package, never from git
font_source=/usr/share/fonts/truetype/inconsolata/Inconsolata.otf
if [ ! -s "$root/vp-font.ttf" ] || ! cmp -s "$font_source" "$root/vp-font.ttf"; then
    cp "$font_source" "$root/vp-font.ttf"
fi
