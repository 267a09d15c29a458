# bash completion for tallyforge-cli                       -*- shell-script -*-

_tallyforge_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    # Every value is a free TEXTO or list: nothing to offer.
    case $prev in
        --lo | --hi | --cr | --div | --mult | --grupo | --oponentes)
            return
            ;;
    esac
    $split && return

    local options
    if [[ ${words[1]-} == encontro && $cword -gt 1 ]]; then
        options='--grupo= --oponentes= --div= --mult= --help --version'
    else
        options='--lo= --hi= --cr= --div= --mult= --help --version'
        ((cword == 1)) && options+=' encontro'
    fi
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
} &&
    complete -F _tallyforge_cli tallyforge-cli

# ex: filetype=sh
