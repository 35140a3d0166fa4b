#!/usr/bin/env bash
# The screens started with -C DIR from another folder work in DIR: the first
# roster, the lock and PRINTER.TXT are DIR's, and the folder the program was
# started in is left alone; the commands see the same folder held.
source "$(dirname "$0")/lib.sh"
binary=$1

e2e_prepare
mkdir "$E2E_DIR/boards"
e2e_launch "$binary" 80 25 tmux-256color -C ../boards
e2e_wait_for "Select option (1-7)"
e2e_wait_file "$E2E_DIR/boards/DATA"
[ -e "$E2E_DIR/boards/.velmora.lock" ] || e2e_fail "no lock in the -C folder"
e2e_keys C-p
e2e_wait_file "$E2E_DIR/boards/PRINTER.TXT"
grep -qF "Select option (1-7)" "$E2E_DIR/boards/PRINTER.TXT" || e2e_fail "the screen print is not in PRINTER.TXT"
e2e_expect_eq "$(ls -A "$E2E_DATA")" "" "the folder the program was started in"

# The commands named the same folder find it held by the screens.
err=$(cd "$E2E_DATA" && "$binary" -C "$E2E_DIR/boards" log DRAGON 1 1:00 2>&1 >/dev/null)
e2e_expect_eq "$err" "velmora: the data folder is in use by another copy of VELMORA (waited 5 seconds)" \
  "log with -C while the screens run there"
e2e_keys 7
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status"
e2e_expect_eq "$(ls -A "$E2E_DATA")" "" "the folder the program was started in, after the run"
e2e_pass
