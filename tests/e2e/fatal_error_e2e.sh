#!/usr/bin/env bash
# A fatal error (here a roster file cut short) shows its report, waits for a
# key and ends with status 0, the report left in the terminal and the
# terminal's settings as they were.
source "$(dirname "$0")/lib.sh"
binary=$1

e2e_prepare
printf '0\r\n0\r\n0\r\n' >"$E2E_DATA/DATA"
e2e_launch "$binary" 80 24 screen
e2e_wait_for "Input past end of file in module VELMORA  at address "
e2e_dismiss_report
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status"
e2e_expect_terminal_restored
e2e_wait_for "e2e$"
e2e_screen | grep -qF "Input past end of file in module VELMORA  at address " ||
  e2e_fail "the report is not left in the terminal"
e2e_expect_eq "$(printf '0\r\n0\r\n0\r\n' | cmp - "$E2E_DATA/DATA" && echo same)" same "DATA untouched"
e2e_pass
