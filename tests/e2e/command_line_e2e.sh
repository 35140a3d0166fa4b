#!/usr/bin/env bash
# The command line: --help and --version on standard output with status 0,
# anything else one line on standard error with status 2, and no terminal a
# message and a status other than 0. None of them touches the screen or the
# data folder.
set -u
binary=$1
dir=$(mktemp -d "${TMPDIR:-/tmp}/velmora-cli.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1

fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$binary" --help 2>"$dir/err"); status=$?
[ "$status" = 0 ] || fail "--help: status $status"
[[ $out == "Usage: velmora [OPTION]"* ]] || fail "--help: $out"
[ -s "$dir/err" ] && fail "--help wrote to standard error"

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

err=$("$binary" </dev/null 2>&1 >/dev/null); status=$?
[ "$status" != 0 ] || fail "without a terminal: status 0"
[[ $err == *"needs a terminal"* ]] || fail "without a terminal: $err"

[ -z "$(ls -A "$dir" | grep -v '^err$')" ] || fail "files were written: $(ls -A "$dir")"
echo "PASS: $(basename "$0")"
