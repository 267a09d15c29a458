# bash completion for tallyforge-cli                       -*- shell-script -*-

_tallyforge_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    # Every value is a free TEXTO: nothing to offer.
    case $prev in
        --lo | --hi | --cr | --div | --mult)
            return
            ;;
    esac
    $split && return

    COMPREPLY=($(compgen -W '--lo= --hi= --cr= --div= --mult= --help --version' -- "$cur"))
    [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
} &&
    complete -F _tallyforge_cli tallyforge-cli

# ex: filetype=sh
