#!/usr/bin/env bash
# Runs a golden session of `tallyforge-cli campanha`: commands one after the
# other on one campaign, each compared with what it must print.
#   $ WORDS     the arguments after "campanha" (shell words; $WORK is the
#               session's own folder, and the default campaign file is
#               $WORK/data/tallyforge/campanha.sqlite)
#   TEXT        a line the command writes to standard output
#   ! TEXT      a line it writes to standard error
#   ? STATUS    its exit status (0 when left out)
#   = NAME      before a command: its standard output is also kept as $WORK/NAME
#   # ...       a comment
# Today's date, which an entry gets when given none, is written HOJE.
set -u
cli=$1 session=$2
export LC_ALL=C.UTF-8 TZ=UTC
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export XDG_DATA_HOME=$WORK/data HOME=$WORK/home
failed=0 count=0 words="" keep="" next_keep=""

check() {
    [[ -n $words ]] || return 0
    count=$((count + 1))
    local args status
    eval "args=($words)"
    "$cli" campanha "${args[@]}" >"$WORK/.out" 2>"$WORK/.err"
    status=$?
    [[ -n $keep ]] && cp "$WORK/.out" "$WORK/$keep"
    sed -i "s/$(date +%Y-%m-%d)/HOJE/g; s|$WORK|\$WORK|g" "$WORK/.out" "$WORK/.err"
    local problem=""
    [[ $status == "$want_status" ]] || problem+="exit status $status, expected $want_status\n"
    cmp -s "$WORK/.out" <(printf '%s' "$want_out") ||
        problem+="standard output differs:\n$(diff <(printf '%s' "$want_out") "$WORK/.out")\n"
    cmp -s "$WORK/.err" <(printf '%s' "$want_err") ||
        problem+="standard error differs:\n$(diff <(printf '%s' "$want_err") "$WORK/.err")\n"
    if [[ -n $problem ]]; then
        printf 'command %d: campanha %s\n%b' "$count" "$words" "$problem"
        failed=1
    fi
}

while IFS= read -r line || [[ -n $line ]]; do
    case $line in
    '$ '*)
        check
        words=${line#'$ '} want_out="" want_err="" want_status=0 keep=$next_keep next_keep=""
        ;;
    '! '*) want_err+="${line#'! '}"$'\n' ;;
    '? '*) want_status=${line#'? '} ;;
    '= '*) next_keep=${line#'= '} ;;
    '#'* | '') ;;
    *) want_out+="$line"$'\n' ;;
    esac
done <"$session"
check
exit $failed
