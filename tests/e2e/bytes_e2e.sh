#!/usr/bin/env bash
# What the terminal is sent, counted as a benchmark counts it (bytes, never
# time): an echoed key is the key's one byte, and the menu after the title
# costs no more than a clear and its rows of text, not a blank for every
# cell of the title it replaces.
source "$(dirname "$0")/lib.sh"
binary=$1

sent() { stat -c %s "$E2E_DIR/sent"; }
# Waits until nothing more comes for a while; prints how much has come.
settled() {
  local before after tries=$((E2E_TIMEOUT * 10))
  after=$(sent)
  while :; do
    sleep 0.3
    before=$after
    after=$(sent)
    [ "$before" = "$after" ] && break
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || e2e_fail "the program did not go quiet"
  done
  echo "$after"
}

e2e_start "$binary" 80 25 tmux-256color
: >"$E2E_DIR/sent"
e2e_tmux pipe-pane -t e2e -o "cat >>'$E2E_DIR/sent'"
e2e_wait_for "Budget Your BBS"
title_end=$(settled)
e2e_wait_for "Select option (1-7)"
menu_end=$(settled)
# A clear, then each row of text from its first character, reached with
# one cursor address of up to 8 bytes ("ESC [ rr ; cc H"); 16 bytes for
# the clear, the cursor and the colours around it.
limit=$(e2e_screen | awk '/[^ ]/ { sub(/^ */, ""); n += length($0) + 8 } END { print n + 16 }')
menu=$((menu_end - title_end))
[ "$menu" -le "$limit" ] || e2e_fail "the menu after the title took $menu bytes, more than the $limit of a clear and its rows"

e2e_keys 1
e2e_wait_for "To continue, press any key."
e2e_keys Space
e2e_wait_for "Example: January,1993"
before=$(settled)
e2e_type "J"
e2e_wait_for "AU,1993? J"
e2e_expect_eq "$(($(settled) - before))" 1 "bytes sent for an echoed key"
e2e_pass
