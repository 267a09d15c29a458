#!/usr/bin/env bash
# The whole range piped into head: must end at once, print nothing on
# standard error, and leave head exactly the first lines.
set -u -o pipefail
cli=$1
export LC_ALL=C.UTF-8
err=$(mktemp)
trap 'rm -f "$err"' EXIT
out=$(timeout 20 "$cli" --hi=2147483647 --cr=5 2>"$err" | head -n 3)
status=$?
[[ $status == 0 ]] || { echo "pipeline status $status"; exit 1; }
[[ ! -s $err ]] || { echo "stderr: $(cat "$err")"; exit 1; }
expected=$'Níveis 1-3: 1800 XP\nNível 4: 1600 XP\nNível 5: 1500 XP'
[[ $out == "$expected" ]] || { echo "got: $out"; exit 1; }
# The help into a pipe that nobody reads any more ends as quietly. The pipe
# is a FIFO whose only reader is closed before the program starts.
fifo=$(mktemp -u)
mkfifo "$fifo"
exec 3<>"$fifo" 4>"$fifo" 3>&-
rm -f "$fifo"
"$cli" --help >&4 2>"$err"
status=$?
exec 4>&-
[[ $status == 0 && ! -s $err ]] || { echo "--help into a closed pipe: status $status, $(cat "$err")"; exit 1; }
# A write error other than a closed pipe is reported.
if [[ -w /dev/full ]]; then
    if "$cli" --hi=100000 >/dev/full 2>"$err"; then echo "/dev/full succeeded"; exit 1; fi
    grep -q "^tallyforge-cli: não foi possível escrever a saída" "$err" || { echo "stderr: $(cat "$err")"; exit 1; }
fi
echo "pipe test passed"
