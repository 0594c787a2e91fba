# bash completion for veldrask-cli: its options, their values, and file names.
_veldrask_cli() {
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
    --ini)
        _filedir
        return
        ;;
    --mode)
        COMPREPLY=($(compgen -W 'quenya beleriand' -- "$cur"))
        return
        ;;
    --input-encoding)
        COMPREPLY=($(compgen -W 'auto cp1252 utf-8' -- "$cur"))
        return
        ;;
    --output-encoding)
        COMPREPLY=($(compgen -W 'codes utf-8 csur' -- "$cur"))
        return
        ;;
    --render)
        _filedir '@(png|svg|pdf)'
        return
        ;;
    --font)
        local IFS=$'\n'
        COMPREPLY=($(compgen -W "$(fc-list : family 2>/dev/null | sed 's/,.*//' | sort -u)
Tengwar Veldrask" -- "$cur"))
        return
        ;;
    --size | --help | --version)
        return
        ;;
    esac
    $split && return

    local i
    for ((i = 1; i < cword; i++)); do
        [[ ${words[i]} == -- ]] && {
            _filedir
            return
        }
    done
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--ini --mode --input-encoding --output-encoding --render
            --font --size --help --version --' -- "$cur"))
        return
    fi
    _filedir
}
complete -F _veldrask_cli veldrask-cli
