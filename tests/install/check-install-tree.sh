#!/usr/bin/env bash
# Installs the build into a prefix of its own, as `cmake --install BUILD --prefix P` does for a
# user, and checks what lands there: every file in its place, the desktop entry and the
# AppStream data valid, the man pages free of warnings, each icon of its nominal size, one
# version in the programs, the changelog and the AppStream release, every option of
# veldrask-cli in its help, man page, completion and the README, and the completion at work.
# Usage: check-install-tree.sh CMAKE BUILD_DIR SOURCE_DIR APP_ID VERSION
set -euo pipefail
cmake=$1 build=$2 source=$3 id=$4 version=$5
work=$(mktemp -d)
# Installing rewrites the build's install manifest: the user's own is put back.
manifest=$build/install_manifest.txt
[ ! -f "$manifest" ] || cp -p "$manifest" "$work/manifest"
cleanup() {
    if [ -f "$work/manifest" ]; then cp -p "$work/manifest" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"
share=$prefix/share

icon_sizes=(16 22 24 32 48 64 128 256)
expected=(
    bin/veldrask
    bin/veldrask-cli
    libexec/veldrask/veldrask-render
    share/veldrask/veldrask.html
    "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$id.svg"
    share/man/man1/veldrask.1.gz
    share/man/man1/veldrask-cli.1.gz
    share/doc/veldrask/copyright
    share/doc/veldrask/changelog.gz
    share/bash-completion/completions/veldrask-cli
)
for size in "${icon_sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$id.png")
done
# Whatever the build writes for the programs to find at run time (the font) is installed too,
# its licence notices with the other licence texts.
if [ -d "$build/share/veldrask" ]; then
    while read -r file; do
        case $file in
        *-LICENSE.txt) expected+=("share/doc/veldrask/${file#./}") ;;
        *) expected+=("share/veldrask/${file#./}") ;;
        esac
    done < <(cd "$build/share/veldrask" && find . -type f)
fi
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
[ "$failures" -eq 0 ] || exit 1

# The desktop entry and the AppStream data, and what the entry names.
desktop=$share/applications/$id.desktop
entry() { sed -n "s/^$1=//p" "$desktop"; }
output=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$output" ] ||
    fail "desktop-file-validate: $output"
output=$(appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" 2>&1) ||
    fail "appstreamcli validate: $output"
exec_program=$(entry Exec | cut -d' ' -f1)
[ -x "$prefix/bin/$exec_program" ] || fail "the entry starts '$exec_program', not installed"
[ "$(entry Icon)" = "$id" ] || fail "the entry's icon is '$(entry Icon)', not $id"

# Icons of the size their folder names.
for size in "${icon_sizes[@]}"; do
    actual=$(identify -format '%wx%h' "$share/icons/hicolor/${size}x$size/apps/$id.png")
    [ "$actual" = "${size}x$size" ] || fail "the ${size}x$size icon is $actual"
done
[ "$(identify -format '%wx%h' "$share/icons/hicolor/scalable/apps/$id.svg")" != "" ] ||
    fail "the scalable icon cannot be read"

# Man pages as man and lintian read them: any warning fails.
for page in "$share"/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done

# One version: both programs (the window program without a display), the changelog's newest
# entry and the newest AppStream release, which also agree on the date.
[ "$("$prefix/bin/veldrask-cli" --version)" = "veldrask-cli $version" ] ||
    fail "veldrask-cli --version: $("$prefix/bin/veldrask-cli" --version)"
gui_version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$prefix/bin/veldrask" --version)
[ "$gui_version" = "veldrask $version" ] || fail "veldrask --version: $gui_version"
gui_help=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$prefix/bin/veldrask" --help)
[[ $gui_help == "usage: veldrask "* ]] || fail "veldrask --help: $gui_help"
zcat "$share/doc/veldrask/changelog.gz" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$changelog_version" = "$version" ] || fail "the changelog's newest entry is $changelog_version"
changelog_date=$(date -u -d "$(dpkg-parsechangelog -l "$work/changelog" -S Date)" +%F)
release=$(grep -o '<release version="[^"]*" date="[^"]*"' "$share/metainfo/$id.metainfo.xml" |
    head -1)
[ "$release" = "<release version=\"$version\" date=\"$changelog_date\"" ] ||
    fail "the newest AppStream release is '$release', the changelog's $version of $changelog_date"

# The completions bash offers for the words before the cursor.
complete_words() {
    bash -c '. /usr/share/bash-completion/bash_completion
        . "$1"
        shift
        COMP_WORDS=("$@") COMP_CWORD=$(($# - 1)) COMP_LINE="$*"
        COMP_LINE=${COMP_LINE// = /=} COMP_POINT=${#COMP_LINE}
        _veldrask_cli veldrask-cli "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
        printf "%s\n" "${COMPREPLY[@]}" | sort | xargs' \
        _ "$share/bash-completion/completions/veldrask-cli" "$@"
}

# Every option of veldrask-cli, as its help lists them, in the man page, the completion and the
# README, whose synopsis is the help's.
long_options() { grep -oE -- '--[a-z][a-z0-9-]*' | sort -u; }
help=$("$prefix/bin/veldrask-cli" --help)
options=$(grep -E '^  --' <<<"$help" | long_options)
man_text=$(MANWIDTH=200 man -l "$share/man/man1/veldrask-cli.1.gz" 2>/dev/null)
man_options=$(long_options <<<"$man_text")
completion_options=$(long_options <"$share/bash-completion/completions/veldrask-cli")
[ "$man_options" = "$options" ] || fail "the man page names $(echo $man_options), the help $(echo $options)"
[ "$completion_options" = "$options" ] ||
    fail "the completion names $(echo $completion_options), the help $(echo $options)"
synopsis=$(sed -n '/^usage: /,/^$/p' <<<"$help" | sed '/^$/d; s/^.......//')
readme_synopsis=$(awk '/^## The command-line tool/ { section = 1; next }
    section && /^```/ { if (inside) exit; inside = 1; next }
    inside' "$source/README.md")
[ "$readme_synopsis" = "$synopsis" ] ||
    fail "the README's synopsis is not the help's:"$'\n'"$readme_synopsis"$'\n'"$synopsis"
# Each option's values, as the help's synopsis names them, in the man page's synopsis and
# offered by the completion.
while read -r option values; do
    grep -qF -- "[$option $values]" <<<"$man_text" || fail "the man page lacks [$option $values]"
    offered=$(complete_words veldrask-cli "$option" '')
    [ "$offered" = "$(tr '|' '\n' <<<"$values" | sort | xargs)" ] ||
        fail "the completion offers '$offered' for $option, the help $values"
done < <(grep -oE -- '\[--[a-z-]+ [a-z0-9-]+(\|[a-z0-9-]+)+\]' <<<"$synopsis" | tr -d '[]')

# --render from the prefix: the tool finds its drawing program, and that the program's font.
printf 'elen sila\n' >"$work/card.txt"
if env -u VELDRASK_DATA_DIR VELDRASK_INI="$work/absent.ini" "$prefix/bin/veldrask-cli" \
    --render "$work/card.pdf" "$work/card.txt" 2>"$work/render.log"; then
    pdffonts "$work/card.pdf" | grep -q 'TengwarVeldrask' ||
        fail "the installed --render did not embed Tengwar Veldrask: $(pdffonts "$work/card.pdf")"
else
    fail "the installed veldrask-cli --render failed: $(cat "$work/render.log")"
fi

# The completion at work on whole command lines.
while IFS='|' read -r words completions; do
    read -ra words <<<"$words"
    [ "${words[-1]}" = "''" ] && words[-1]=
    actual=$(complete_words veldrask-cli "${words[@]}")
    [ "$actual" = "$completions" ] || fail "completing '${words[*]}': '$actual', not '$completions'"
done <<'CASES'
--mo|--mode
--output-encoding = u|utf-8
--ini one.ini --mode b|beleriand
--version ''|
--ren|--render
--render card.png --si|--size
CASES

[ "$failures" -eq 0 ] || exit 1
echo "PASS: the installed tree under a prefix of its own"
