#!/usr/bin/env bash
# The .deb as a user gets it, on this machine (as root): built with CPack from the build,
# checked with lintian (an error or a warning not overridden fails), installed with apt-get,
# both programs run from /usr/bin with the source and build trees hidden, the window program
# to its window under Xvfb, then purged; nothing of the package may stay. The machine is left
# as it was, also when a step fails: the package and whatever its installation pulled in are
# purged again.
# Usage: check-package.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$(dirname "$0")/../..")
package=veldrask
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ "$(id -u)" -eq 0 ] || fail "the package check installs a package on this machine: run it as root"
export DEBIAN_FRONTEND=noninteractive

work=$(mktemp -d)
chmod 755 "$work" # apt reads the .deb as its own unprivileged user
added=            # the packages the installation added, purged again at the end
# CPack rewrites the build's install manifest: the user's own is put back.
manifest=$build/install_manifest.txt
[ ! -f "$manifest" ] || cp -p "$manifest" "$work/manifest"
cleanup() {
    if [ -f "$work/manifest" ]; then cp -p "$work/manifest" "$manifest"; else rm -f "$manifest"; fi
    if [ -n "$added" ]; then
        # shellcheck disable=SC2086
        apt-get purge -y -qq $added >"$work/cleanup.log" 2>&1 ||
            echo "could not purge $added: $(cat "$work/cleanup.log")" >&2
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP # a stopped check cleans up too

# One package check at a time on a machine.
exec {lock_fd}>/tmp/veldrask-package-check.lock
flock -w 600 "$lock_fd" || fail "another package check holds the machine"
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
    fail "a $package package is installed already; remove it first: apt-get purge $package"
fi

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
debs=("$work/${package}"_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "cpack made no package: $(cat "$work/cpack.log")"
version=$(dpkg-deb -f "$deb" Version)
echo "Built $(basename "$deb")"

runuser -u nobody -- lintian --fail-on error,warning --info "$deb" ||
    fail "lintian reports the package"

installed_packages() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | sed -n 's/^ii *//p'; }
installed_packages | sort >"$work/before"
# The recommended packages are left out, so that the machine keeps the packages it had.
status=0
added=$package
apt-get install -y -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || status=$?
added=$( (installed_packages | sort | comm -13 "$work/before" -; echo "$package") | sort -u | xargs)
[ "$status" -eq 0 ] || fail "apt-get install: $(cat "$work/apt.log")"
dpkg -L "$package" >"$work/files"
entry=$(grep '^/usr/share/applications/.*\.desktop$' "$work/files")

# The installed programs, from /usr/bin, with nothing of the source or build tree to read.
cp "$source/tests/e2e/window-e2e.sh" "$work/"
mkdir "$work/no-fonts"
font=$(grep '^/usr/share/veldrask/.*\.ttf$' "$work/files") || fail "the package holds no font"
run_installed() {
    for tree in "$build" "$source"; do # the build tree may lie inside the source tree
        mount -t tmpfs -o size=1m none "$tree"
    done
    local printed codes
    printed=$(/usr/bin/veldrask-cli --version)
    [ "$printed" = "veldrask-cli $version" ] || fail "veldrask-cli --version: $printed"
    printed=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= /usr/bin/veldrask --version)
    [ "$printed" = "veldrask $version" ] || fail "veldrask --version: $printed"
    codes=$(printf 'tas' | VELDRASK_INI=$work/absent.ini /usr/bin/veldrask-cli --mode quenya |
        od -An -tx1 | tr -d ' \n')
    [ "$codes" = 31442b ] || fail "veldrask-cli transcribes 'tas' as $codes"
    printf 'tas' | VELDRASK_INI=$work/absent.ini /usr/bin/veldrask-cli --render "$work/tas.pdf" ||
        fail "veldrask-cli --render failed"
    pdffonts "$work/tas.pdf" | grep -q TengwarVeldrask ||
        fail "veldrask-cli --render did not draw in the font from /usr/share/veldrask"
    [ "$(man -w veldrask-cli)" = /usr/share/man/man1/veldrask-cli.1.gz ] ||
        fail "man finds no page for veldrask-cli"
    [ "$(command -v "$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")")" = /usr/bin/veldrask ] ||
        fail "the desktop entry $entry does not start /usr/bin/veldrask"
    # No stand-in fonts: the pane is drawn in the program's own font, read from /usr/share.
    E2E_DESKTOP_ENTRY=$entry E2E_FONT_FILE=$font E2E_MIN_GLYPH_SHARE=0.002 \
        bash "$work/window-e2e.sh" /usr/bin/veldrask "$work/no-fonts" "$work/screenshots"
}
export -f run_installed fail
export source build work entry font version
unshare --mount --propagation private bash -euo pipefail -c run_installed ||
    fail "the installed programs failed"

apt-get purge -y -qq "$package" >"$work/purge.log" 2>&1 || fail "apt-get purge: $(cat "$work/purge.log")"
added=$(tr ' ' '\n' <<<"$added" | { grep -vx "$package" || true; } | xargs)
! dpkg-query -W "$package" >/dev/null 2>&1 || fail "dpkg still knows $package after the purge"
left=()
while read -r path; do
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        # A directory stays only while another package owns it.
        dpkg -S "$path" >/dev/null 2>&1 || left+=("$path")
    elif [ -e "$path" ] || [ -L "$path" ]; then
        left+=("$path")
    fi
done <"$work/files"
[ ${#left[@]} -eq 0 ] || fail "left behind by the purge: ${left[*]}"
echo "PASS: $(basename "$deb") passes lintian, installs, runs from /usr/bin and purges whole"
