#!/usr/bin/env bash
# Runs tallyforge-cli on one golden case and compares what it prints.
#   golden/NAME.args    one argument per line (an empty line is an empty argument)
#   golden/NAME.out     expected standard output, byte for byte
#   golden/NAME.err     expected standard error (absent: must be empty)
#   golden/NAME.errhead expected first line of standard error, instead of .err
#   golden/NAME.status  expected exit status (absent: 0)
set -u
cli=$1 dir=$2 name=$3
export LC_ALL=C.UTF-8
args=()
if [[ -s $dir/$name.args ]]; then
    mapfile -t args <"$dir/$name.args"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" "${args[@]}" >"$work/out" 2>"$work/err"
status=$?
want_status=0
[[ -f $dir/$name.status ]] && want_status=$(<"$dir/$name.status")
failed=0
if [[ $status != "$want_status" ]]; then
    echo "exit status $status, expected $want_status"; failed=1
fi
if [[ -f $dir/$name.out ]] && ! cmp -s "$work/out" "$dir/$name.out"; then
    echo "standard output differs:"; diff "$dir/$name.out" "$work/out" | head -20; failed=1
fi
if [[ -f $dir/$name.errhead ]]; then
    if [[ $(head -n 1 "$work/err") != "$(<"$dir/$name.errhead")" ]]; then
        echo "standard error starts with: $(head -n 1 "$work/err")"; failed=1
    fi
elif [[ -f $dir/$name.err ]]; then
    cmp -s "$work/err" "$dir/$name.err" || { echo "standard error differs:"; diff "$dir/$name.err" "$work/err"; failed=1; }
elif [[ -s $work/err ]]; then
    echo "unexpected standard error:"; head -5 "$work/err"; failed=1
fi
exit $failed
