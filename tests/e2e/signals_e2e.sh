#!/usr/bin/env bash
# SIGTERM, SIGHUP and SIGQUIT end the program at its key wait with the
# terminal given back (its settings and its modes) and the last screen left
# in it; the shell sees the signal.
source "$(dirname "$0")/lib.sh"
binary=$1

for signal in TERM HUP QUIT; do
  e2e_start "$binary" 80 25 tmux-256color
  e2e_wait_for "Select option (1-7)"
  kill -s "$signal" "$(e2e_pid)"
  status=$(e2e_wait_exit)
  e2e_expect_eq "$status" "$((128 + $(kill -l "$signal")))" "exit status after SIG$signal"
  e2e_expect_terminal_restored
  e2e_wait_for "e2e$"
  e2e_expect_modes_restored
  e2e_expect_eq "$(e2e_row 19)" "                       Select option (1-7)" "the menu left after SIG$signal"
  e2e_cleanup
done
e2e_pass
