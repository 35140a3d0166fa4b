#!/usr/bin/env bash
# The cursor is seen only while a line is typed, as on the PC: not on the
# title screen, the menu or the instructions page, which wait for a single
# key, but at the month entry and the name prompt; and the terminal has
# its cursor back at the end.
source "$(dirname "$0")/lib.sh"
binary=$1

cursor() { e2e_tmux display-message -p -t e2e '#{cursor_flag}'; }
cursor_is() { [ "$(cursor)" = "$1" ]; }
expect_cursor() {
  E2E_TIMEOUT=2 e2e_wait_until "the cursor shown (1) or hidden (0) $2: it did not become $1" cursor_is "$1"
}

e2e_start "$binary" 80 25 tmux-256color
e2e_wait_for "Budget Your BBS"
expect_cursor 0 "on the title screen"
e2e_wait_for "Select option (1-7)"
expect_cursor 0 "at the menu"
e2e_keys 1
e2e_wait_for "To continue, press any key."
expect_cursor 0 "on the instructions page"
e2e_keys Space
e2e_wait_for "Example: January,1993"
expect_cursor 1 "at the month entry"
e2e_type "J,1994"; e2e_keys Enter
e2e_wait_for "Enter name of BBS."
expect_cursor 1 "at the name prompt"
for line in ALPHA 10 0 3 0; do e2e_type "$line"; e2e_keys Enter; done
e2e_wait_for "(R,N, or C)"
expect_cursor 0 "at Redo, Cancel or Continue"
e2e_keys n
e2e_wait_for "Select option (1-7)"
e2e_keys 7
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status"
e2e_wait_for "e2e$"
expect_cursor 1 "after the end"
e2e_pass
