# Sourced by the run and test scripts: installs the Debian packages named in the
# given list files when they are missing (as root), or prints the command to run.
ensure_packages() {
    local missing=() pkg
    for list in "$@"; do
        while read -r pkg _; do
            [ -z "$pkg" ] || [ "${pkg#\#}" != "$pkg" ] && continue
            dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
                missing+=("$pkg")
        done <"$list"
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing missing Debian packages: ${missing[*]}"
        apt-get update -qq &&
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
    else
        echo "Missing Debian packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        return 1
    fi
}
