#!/usr/bin/env bash
# The real binary under valgrind's memcheck for a short session in a real
# terminal: a BBS set up, its chart opened and logged, a new month started,
# the BBS deleted, and the program ended. Memcheck must report no error and
# no memory definitely lost. (A binary built with the sanitizers cannot run
# under valgrind; there the sanitizers do this job.)
source "$(dirname "$0")/lib.sh"
binary=$1

if grep -q __asan_init "$binary"; then
  skip "the binary is built with AddressSanitizer"
fi
if ! command -v valgrind >/dev/null; then
  skip "valgrind is not installed (scripts/install-deps installs it)"
fi
E2E_TIMEOUT=90
wrapper_dir=$(mktemp -d "${TMPDIR:-/tmp}/velmora-valgrind.XXXXXX")
trap 'e2e_cleanup; rm -rf "$wrapper_dir"' EXIT
log="$wrapper_dir/memcheck.log"
cat >"$wrapper_dir/velmora" <<SCRIPT
#!/bin/sh
exec /usr/bin/valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite \
  --track-origins=yes --log-file='$log' '$binary' "\$@"
SCRIPT
chmod +x "$wrapper_dir/velmora"

e2e_start "$wrapper_dir/velmora" 80 25 tmux-256color
e2e_set_up_bbs ALPHA 10 10 10 10
e2e_wait_for "Select option (1-7)"
e2e_keys 3
e2e_wait_for "Select desired Board."
e2e_keys 1
e2e_wait_for "Enter day of the month"
e2e_type "1"; e2e_keys Enter
e2e_wait_for "Enter log-on time (mm,ss)"
e2e_type "1E39"; e2e_keys Enter   # refused: Overflow, Redo from start
e2e_wait_for "Redo from start"
e2e_type "25,40"; e2e_keys Enter
e2e_wait_for "Enter day of the month?"
e2e_type "end"; e2e_keys Enter
e2e_wait_for "Select option (1-7)"
e2e_keys 6
e2e_wait_for "(Y/N)"
e2e_keys N
e2e_wait_for "Select option (1-7)"
e2e_keys 2
e2e_wait_for "Select desired Board."
e2e_keys 1
e2e_wait_for "is deleted."
e2e_keys Space
e2e_keys 7
status=$(e2e_wait_exit)
e2e_expect_eq "$status" "0" "exit status under valgrind"
e2e_expect_terminal_restored
grep -q "ERROR SUMMARY: 0 errors" "$log" || { cat "$log" >&2; e2e_fail "memcheck found errors"; }
grep -q "definitely lost: [1-9]" "$log" && { cat "$log" >&2; e2e_fail "memcheck found memory definitely lost"; }
grep -E "ERROR SUMMARY|definitely lost|in use at exit" "$log" | sed "s/^==[0-9]*== /memcheck: /"
e2e_pass
