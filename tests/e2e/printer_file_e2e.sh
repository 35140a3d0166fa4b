#!/usr/bin/env bash
# PRINTER.TXT that is not a regular file of the folder: a link to a file
# outside, or a FIFO that nobody reads. Ctrl-P then gives the printer's
# "Device fault" report at once (the FIFO does not hold the program), the
# outside file stays as it was.
source "$(dirname "$0")/lib.sh"
binary=$1

# print_into HOW: PRINTER.TXT made by HOW in a fresh folder, then one
# screen print at the menu and the report.
print_into() {
  e2e_prepare
  "$@"
  e2e_launch "$binary" 80 25 tmux-256color
  e2e_wait_for "Select option (1-7)"
  e2e_keys C-p
  e2e_wait_for "Device fault in module VELMORA  at address "
  e2e_dismiss_report
  e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status"
}

outside_link() {
  mkdir "$E2E_DIR/outside"
  printf 'the notes\n' >"$E2E_DIR/outside/notes"
  ln -s "$E2E_DIR/outside/notes" "$E2E_DATA/PRINTER.TXT"
}
print_into outside_link
e2e_expect_eq "$(cat "$E2E_DIR/outside/notes")" "the notes" "the file outside the folder"
e2e_cleanup

fifo() { mkfifo "$E2E_DATA/PRINTER.TXT"; }
print_into fifo  # the report within E2E_TIMEOUT: the open did not wait for a reader
e2e_pass
