#!/usr/bin/env bash
# A typed line in a real terminal: a PC character typed in UTF-8 is echoed
# as it was typed, one outside the PC set is refused with the beep,
# Backspace works as DEL and as BS, and Ctrl-C ends the program with
# "*Break*" and the report, the terminal given back as it was.
source "$(dirname "$0")/lib.sh"
binary=$1

bell() { e2e_tmux display-message -p -t e2e '#{window_bell_flag}'; }

# One BBS, TEST, with an empty record for a month of 31 days.
e2e_prepare
e2e_one_board TEST

e2e_launch "$binary" 80 25 tmux-256color
e2e_wait_for "Select option (1-7)"
e2e_keys 3
e2e_wait_for "Select desired Board."
e2e_keys 1
e2e_wait_for "Enter day of the month?"

e2e_type "12é"
e2e_wait_for "Enter day of the month? 12é"
e2e_expect_eq "$(bell)" 0 "a bell before anything was refused"
e2e_type "€"
rung() { [ "$(bell)" = 1 ]; }
E2E_TIMEOUT=5 e2e_wait_until "the beep for a character outside the PC set did not come" rung
e2e_keys BSpace
e2e_wait_gone "Enter day of the month? 12é"
e2e_expect_eq "$(e2e_row 24)" "Enter day of the month? 12" "row 24 after Backspace as DEL"
e2e_keys C-h
e2e_wait_gone "Enter day of the month? 12"
e2e_expect_eq "$(e2e_row 24)" "Enter day of the month? 1" "row 24 after Backspace as BS"

e2e_keys C-c
e2e_wait_for "Enter day of the month? 1*Break*"
e2e_dismiss_report
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status"
e2e_expect_terminal_restored
e2e_wait_for "e2e$"
e2e_screen | grep -qF "Enter day of the month? 1*Break*" || e2e_fail "the break is not left in the terminal"
e2e_pass
