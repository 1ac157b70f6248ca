#!/usr/bin/env bash
# The game's Debian package as a newcomer meets it: build it from this checkout with
# `make package`, check it with lintian (no error, no warning, pedantic tags included), install it
# with apt, check the installed program's hardening (immediate binding, fortified calls), start
# `vesperine` from the home folder (title picture in the window, log with step lines in the state
# folder, status 0 after Q), then purge it, which must leave nothing of it under /usr. Needs root
# and apt; meant for a fresh Debian machine or container of the release the package is for.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
export DEBIAN_FRONTEND=noninteractive

echo "== make package"
make package
package="$(ls build-package/vesperine_*.deb)"
dpkg-deb --info "$package" | grep -E '^ (Package|Version|Architecture|Section|Depends):'
dpkg-deb --contents "$package" | awk '{ print $6 }' | grep -v '/$'

echo "== lintian --pedantic $package"
apt-get install -y -qq lintian >/dev/null
lintian --pedantic "$package" | tee build-package/lintian.log
if grep -qE '^[EW]: ' build-package/lintian.log; then
    echo "check-package: lintian reports errors or warnings" >&2
    exit 1
fi

echo "== apt-get install ./$package"
apt-get install -y -qq "./$package" >/dev/null
program=/usr/lib/games/vesperine/vesperine
dynamic="$(readelf -d "$program")"
symbols="$(readelf --dyn-syms -W "$program")"
grep -q 'BIND_NOW' <<<"$dynamic" || { echo "check-package: $program is not bound at once" >&2; exit 1; }
grep -qE '__[a-z]+_chk' <<<"$symbols" || { echo "check-package: $program calls no fortified functions" >&2; exit 1; }
echo "check-package: $program is bound at once and calls fortified functions"
# The checking tools, not needs of the game
apt-get install -y -qq xvfb xauth xdotool x11-apps x11-utils >/dev/null

echo "== vesperine, started from $HOME on a virtual X server"
cd "$HOME"
PATH="$PATH:/usr/games" "$root/scripts/check-installed.sh" vesperine
cd "$root"

echo "== apt-get purge vesperine"
apt-get purge -y -qq vesperine >/dev/null
leftovers="$(find /usr -iname '*vesperine*' 2>/dev/null || true)"
if [ -n "$leftovers" ]; then
    echo "check-package: left under /usr after the purge:" >&2
    echo "$leftovers" >&2
    exit 1
fi
echo "check-package: nothing named vesperine left under /usr"
