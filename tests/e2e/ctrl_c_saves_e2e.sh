#!/usr/bin/env bash
# Ctrl-C typed while a chart is being logged: the calls typed so far are
# saved, as "end" saves them, before the "*Break*" and its report; the line
# being typed is no call.
source "$(dirname "$0")/lib.sh"
binary=$1

e2e_prepare
e2e_one_board TEST

e2e_launch "$binary" 80 25 tmux-256color
e2e_wait_for "Select option (1-7)"
e2e_keys 3
e2e_wait_for "Select desired Board."
e2e_keys 1
e2e_wait_for "Enter day of the month?"
e2e_type 1; e2e_keys Enter
e2e_wait_for "Enter log-on time (mm,ss)"
e2e_type "25,40"; e2e_keys Enter
e2e_wait_for "Enter day of the month?"
e2e_type 2
e2e_wait_for "Enter day of the month? 2"
e2e_keys C-c
e2e_wait_for "Enter day of the month? 2*Break*"
e2e_dismiss_report
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status"
e2e_expect_terminal_restored
listed=$(cd "$E2E_DATA" && "$binary" list | grep '^TEST')
[ "$(awk '{ print $4 }' <<<"$listed")" = "25:40" ] || e2e_fail "TEST after Ctrl-C: $listed"
e2e_pass
