#!/usr/bin/env bash
# The command line: --help (or -h) and --version on standard output with
# status 0, anything else one line on standard error with status 2 (125 when
# it names `call`), and no terminal a message and a status other than 0.
# None of them touches the screen or the data folder. -C DIR works in DIR,
# each -C relative to the one before, and refuses a DIR that is no folder.
source "$(dirname "$0")/lib.sh"  # the files of a data folder
set -u
binary=$1
dir=$(mktemp -d "${TMPDIR:-/tmp}/velmora-cli.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1

fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$binary" --help 2>"$dir/err"); status=$?
[ "$status" = 0 ] || fail "--help: status $status"
[[ $out == "Usage: velmora [-C DIR] [OPTION]"* ]] || fail "--help: $out"
[ -s "$dir/err" ] && fail "--help wrote to standard error"
[ "$("$binary" -h)" = "$out" ] || fail "-h is not --help"

out=$("$binary" --version 2>/dev/null); status=$?
[ "$status" = 0 ] || fail "--version: status $status"
[[ $out =~ ^velmora\ \(VELMORA\)\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version: $out"

for args in "--bogus" "-x" "DATA" "--help extra"; do
  # shellcheck disable=SC2086
  err=$("$binary" $args 2>&1 >/dev/null); status=$?
  [ "$status" = 2 ] || fail "'$args': status $status"
  [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] || fail "'$args': more than one line: $err"
  [[ $err == "velmora: "* ]] || fail "'$args': $err"
done

err=$("$binary" call DRAGON 2>&1 >/dev/null); status=$?
[ "$status" = 125 ] || fail "'call' without a command: status $status"

err=$("$binary" </dev/null 2>&1 >/dev/null); status=$?
[ "$status" != 0 ] || fail "without a terminal: status 0"
[[ $err == *"needs a terminal"* ]] || fail "without a terminal: $err"

[ -z "$(ls -A "$dir" | grep -v '^err$')" ] || fail "files were written: $(ls -A "$dir")"

# -C: a folder of boards worked in from elsewhere, named the way git takes
# it; what is not a folder is refused before anything is read.
mkdir -p "$dir/home/bbs" "$dir/elsewhere"
e2e_roster DRAGON January 1994 >"$dir/home/bbs/DATA"
e2e_record 6 26 199.79 >"$dir/home/bbs/DRAGON"
cd "$dir/elsewhere" || exit 1
out=$("$binary" -C ../home -C bbs log DRAGON 3 1:00 2>&1); status=$?
[ "$status" = 0 ] || fail "-C ../home -C bbs log: status $status: $out"
[ "$out" = "DRAGON, day 3: 1:00 logged, on-line total 1:00" ] || fail "-C log: $out"
[ -e "$dir/home/bbs/.velmora.lock" ] || fail "the lock is not in the -C folder"
out=$("$binary" -C "$dir/home/bbs" list | tail -1)
[[ $out == "DRAGON           199.79      6:26      1:00 "* ]] || fail "-C list: $out"
[ -z "$(ls -A "$dir/elsewhere")" ] || fail "files were written where -C was given: $(ls -A "$dir/elsewhere")"
for args in "-C nowhere list" "-C ../home/bbs/DATA list" "-C nowhere" "-C ../home -C nowhere list"; do
  # shellcheck disable=SC2086
  err=$("$binary" $args 2>&1 >/dev/null); status=$?
  [ "$status" = 2 ] || fail "'$args': status $status"
  [[ $err == "velmora: cannot work in '"*"': "* ]] || fail "'$args': $err"
done
err=$("$binary" -C nowhere call DRAGON -- true 2>&1); status=$?
[ "$status" = 125 ] || fail "-C nowhere call: status $status"
[ "$err" = "velmora: cannot work in 'nowhere': No such file or directory" ] || fail "-C nowhere call: $err"
err=$("$binary" -C ../home/bbs/DATA list 2>&1)
[ "$err" = "velmora: cannot work in '../home/bbs/DATA': it is not a folder" ] || fail "-C a file: $err"
echo "PASS: $(basename "$0")"
