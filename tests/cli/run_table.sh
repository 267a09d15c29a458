#!/usr/bin/env bash
# Runs tallyforge-cli on one row of a golden table (see the table's header).
set -u
cli=$1 table=$2 name=$3
export LC_ALL=C.UTF-8
row=$(grep -E "^$name +\|" "$table") || { echo "no row $name"; exit 1; }
IFS='|' read -r _ want_status want_out words want_err <<<"$row"
trim() { local text=${1#"${1%%[! ]*}"}; printf '%s' "${text%"${text##*[! ]}"}"; }
want_status=$(trim "$want_status") want_out=$(trim "$want_out") want_err=$(trim "$want_err")
eval "args=($words)"
expected() { [[ -z $1 ]] || printf '%b\n' "$1"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ $want_out == ">/dev/full" ]]; then
    [[ -w /dev/full ]] || { echo "/dev/full missing: skipped"; exit 77; }
    "$cli" "${args[@]}" >/dev/full 2>"$work/err"
else
    "$cli" "${args[@]}" >"$work/out" 2>"$work/err"
fi
status=$?
failed=0
[[ $status == "$want_status" ]] || { echo "exit status $status, expected $want_status"; failed=1; }
if [[ $want_out != ">/dev/full" && $want_out != "*" ]] && ! cmp -s "$work/out" <(expected "$want_out"); then
    echo "standard output differs:"; diff <(expected "$want_out") "$work/out" | head -20; failed=1
fi
if ! cmp -s "$work/err" <(expected "$want_err"); then
    echo "standard error differs:"; diff <(expected "$want_err") "$work/err"; failed=1
fi
exit $failed
