#!/usr/bin/env bash
# The bash completion the build makes from the option tables completes what
# the program takes: each command's options, and the command itself.
set -u
script=$1
framework=/usr/share/bash-completion/bash_completion
[[ -r $framework ]] || { echo "bash-completion missing: skipped"; exit 77; }
failed=0
# Each case: the words after the program's name, the last one being completed
# (shell words, so '' is an empty one) | what bash offers.
while IFS='|' read -r words want; do
    eval "line=(tallyforge-cli $words)"
    got=$(bash -c 'source "$1"; source "$2"; shift 2
        COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMP_LINE="$*"
        COMP_POINT=${#COMP_LINE}; _tallyforge_cli; echo "${COMPREPLY[*]}"' \
        sh "$framework" "$script" "${line[@]}" 2>/dev/null)
    [[ $got == "$want" ]] || { echo "'tallyforge-cli $words': got '$got', expected '$want'"; failed=1; }
done <<'CASES'
--m|--mult=
enc|encontro
dif|dificuldade
dificuldade --o|--oponentes=
dificuldade --grupo=1 --|--grupo= --oponentes= --help --version
encontro --g|--grupo=
encontro --m|--mult=
--lo 3 --c|--cr=
--lo ''|
encontro --grupo=1 --op|--oponentes=
--lo=1 --v|--version
--lo=1 enc|
camp|campanha
campanha --a|--arquivo=
campanha per|personagem perda-de-nivel
campanha --arquivo=x.sqlite pre|premio
campanha --arquivo x.sqlite personagem --n|--nome= --nivel=
campanha personagem --nivel=3 --a|--ajuste=
campanha encontro --nota=x --au|--ausentes=
campanha exportar --f|--formato=
campanha desfazer --e|--entrada=
campanha desfazer --d|--data=
campanha premio --xp=1 --pr|--previa
campanha custo --previa --pr|--previa
campanha res|resumo
campanha resumo --d|--data= --desde=
campanha rel|relatorio
campanha relatorio --|--gerado-em= --personagem= --help --version
campanha --arquivo /dev/nul|/dev/null
campanha importar /dev/nul|/dev/null
CASES
exit $failed
