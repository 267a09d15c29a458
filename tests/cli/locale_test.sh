#!/usr/bin/env bash
# The separator of the scientific form follows the locale the usual way:
# LC_ALL over LC_NUMERIC over LANG. A Brazilian locale is compiled into a
# private folder, so the test needs no system-wide locale.
set -u
cli=$1
skipped=77 # SKIP_RETURN_CODE in CMakeLists.txt
if ! command -v localedef >/dev/null; then
    echo "localedef missing: skipped"
    exit $skipped
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
localedef -i pt_BR -f UTF-8 "$dir/pt_BR.UTF-8" 2>/dev/null
[[ -d $dir/pt_BR.UTF-8 ]] || { echo "could not compile pt_BR.UTF-8"; exit 1; }
# A Latin-1 locale whose decimal point is the middle dot, byte B7: the output
# must carry it as UTF-8 all the same.
printf '%s\n' 'LC_NUMERIC' 'decimal_point "<U00B7>"' 'thousands_sep ""' 'grouping -1' \
    'END LC_NUMERIC' >"$dir/dot.src"
localedef -c -i "$dir/dot.src" -f ISO-8859-1 "$dir/xx_XX.ISO-8859-1" 2>/dev/null
[[ -d $dir/xx_XX.ISO-8859-1 ]] || { echo "could not compile xx_XX.ISO-8859-1"; exit 1; }
export LOCPATH=$dir
unset LC_ALL LC_NUMERIC LANG
args=(--lo=1000000000 --cr=1000000007 --mult=2000)
failed=0
check() {
    local want=$1 got
    shift
    got=$(env "$@" "$cli" "${args[@]}")
    if [[ $got != "Nível 1000000000: $want XP" ]]; then
        echo "with $*: got '$got', expected $want"
        failed=1
    fi
}
check 7,2E15 LANG=pt_BR.UTF-8
check 7,2E15 LC_NUMERIC=pt_BR.UTF-8 LANG=C.UTF-8
check 7.2E15 LC_ALL=C.UTF-8 LC_NUMERIC=pt_BR.UTF-8
check 7,2E15 LC_ALL=pt_BR.UTF-8
check 7.2E15 LANG=xx_XX.UTF-8
check 7·2E15 LC_ALL=xx_XX.ISO-8859-1
check 7·2E15 LC_NUMERIC=xx_XX.ISO-8859-1 LC_CTYPE=C.UTF-8
# The encounter writes its awards through the same separator.
got=$(env LANG=pt_BR.UTF-8 "$cli" encontro --grupo=1000000000 --oponentes=1000000007 --mult=2000)
if [[ $got != "Personagem 1 (nível 1000000000): 7,2E15 XP" ]]; then
    echo "encounter with LANG=pt_BR.UTF-8: got '$got'"
    failed=1
fi
# So do the difficulty's one-decimal levels.
got=$(env LANG=pt_BR.UTF-8 "$cli" dificuldade --grupo=5,5,5,5 --oponentes=4:1/2,2:1,3)
if [[ $got != $'Nível do encontro: 6 (6,2)\nNível do grupo: 5 (5,0)\nDificuldade: Muito difícil (+1)' ]]; then
    echo "difficulty with LANG=pt_BR.UTF-8: got '$got'"
    failed=1
fi
exit $failed
