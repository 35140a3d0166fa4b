#!/usr/bin/env bash
# What the terminal's description says is followed: a terminal that cannot
# move its cursor is refused as an unknown one is, and the capability
# strings sent by hand go through the padding, so vt100's delays ("$<5>")
# never reach the screen as text.
source "$(dirname "$0")/lib.sh"
binary=$1

# The program's complaint and status on a terminal type it cannot use; the
# terminal is given back as it was.
expect_refused() {
  local term=$1 message=$2
  e2e_start "$binary" 80 25 "$term"
  e2e_expect_eq "$(e2e_wait_exit)" 1 "exit status with TERM=$term"
  e2e_wait_for "e2e$"
  e2e_expect_eq "$(e2e_screen | grep -F 'velmora:' | sed 's/^ *//')" "$message" "the complaint with TERM=$term"
  e2e_expect_terminal_restored
  e2e_cleanup
}

expect_refused no-such-terminal "velmora: cannot use the terminal type 'no-such-terminal'"
expect_refused dumb "velmora: cannot use the terminal type 'dumb': it cannot move the cursor"

# vt100 has no second screen: the last screen stays and the prompt goes
# below it, moved there by the padded cursor address.
e2e_start "$binary" 80 25 vt100
e2e_tmux pipe-pane -t e2e -o "cat >'$E2E_DIR/bytes'"
e2e_wait_for "Select option (1-7)"
e2e_keys 7
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status with TERM=vt100"
e2e_wait_for "e2e$"
e2e_tmux pipe-pane -t e2e
grep -qF '$<' "$E2E_DIR/bytes" && e2e_fail "a padding delay was sent as text: $(grep -aoF '$<' "$E2E_DIR/bytes" | head -1)"
e2e_screen | grep -qF '$<' && e2e_fail "a padding delay is on the screen"
e2e_expect_eq "$(e2e_row 18)" "                       Select option (1-7)" "the menu left on the screen"
e2e_expect_eq "$(e2e_row 19)" "e2e$" "the prompt below the menu"
e2e_expect_terminal_restored
e2e_pass
