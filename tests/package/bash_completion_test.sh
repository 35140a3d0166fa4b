#!/usr/bin/env bash
# The bash completion, as installed: under share/bash-completion/completions
# of the prefix, and, sourced in bash, offering the options and commands,
# the BBS names of the folder's roster (of the -C DIR folder when given),
# and folders after -C.
set -euo pipefail
source "$(dirname "$0")/deb_lib.sh"
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
script="$work/prefix/share/bash-completion/completions/velmora"
[ -f "$script" ] || fail "no share/bash-completion/completions/velmora"

# Two data folders: DRAGON, "MY BBS" and CAFÉ (kept in PC text) here, ZEBRA
# in other/.
mkdir -p "$work/here/sub" "$work/other"
printf '%s\r\n' DRAGON 'MY BBS' $'CAF\x90' 0 0 0 ' 3 ' January 1994 >"$work/here/DATA"
printf '%s\r\n' ZEBRA 0 0 0 0 0 ' 1 ' January 1994 >"$work/other/DATA"

# complete "WORDS...": what the completion offers for the last word, sorted,
# one a line, with the folder here as the current one.
complete_words() {
  (cd "$work/here" && bash --norc --noprofile -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    _velmora
    printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort' bash "$script" "$@")
}

check() {
  local expected=$1; shift
  local got
  got=$(complete_words "$@" | paste -sd' ')
  [ "$got" = "$expected" ] || fail "'$*': expected '$expected', got '$got'"
}

commands="call chart export history list log plot"
check "--help --version -C -h $commands" velmora ""
check "list log" velmora l
check "--help --version" velmora --
check 'CAFÉ DRAGON MY\ BBS' velmora chart ""
check "DRAGON" velmora log D
check 'MY\ BBS' velmora log "MY"
check "" velmora log DRAGON ""       # the day
check "" velmora log DRAGON 5 ""     # the time
check "" velmora list ""
check "" velmora --version ""
check "ZEBRA" velmora -C ../other chart ""
check "ZEBRA" velmora -C "$work/other" log Z
check "" velmora -C "$work/nowhere" chart ""
check "sub" velmora -C s
check "--help --version -C -h $commands" velmora -C ../other ""
# The options after a command, their values, and call's command line.
mkdir -p "$work/here/history/1994-01" "$work/here/history/1994-01.2" "$work/here/history/.keeping-x"
check "--month" velmora chart --m
check "1994-01 1994-01.2" velmora list --month ""
check 'CAFÉ DRAGON MY\ BBS' velmora chart --month 1994-01 ""
check "--format --month" velmora export -
check "csv json" velmora export --format ""
check "--month -o" velmora plot DRAGON -
check "DRAGON" velmora call D
check "-- --day" velmora call DRAGON -
check "" velmora call DRAGON --day ""
check "sleep" velmora call DRAGON -- slee
rm "$work/here/DATA"
check "" velmora chart ""
echo "PASS: $(basename "$0")"
