#!/usr/bin/env bash
# In GNU screen, which takes the switch to a second screen and by default
# ignores it, the last screen stays where it is and the prompt goes below
# it: the menu stands once, in the window and in its history together,
# not once in place and again as a copy below.
source "$(dirname "$0")/lib.sh"
binary=$1

screen=$(command -v screen) || skip "GNU screen is not installed (scripts/install-deps installs it)"
e2e_prepare
session="velmora-e2e-$$"
# The program in a GNU screen window of its own; the window stays open
# after it ends, with its status below what it left.
cat >"$E2E_DIR/in-screen.sh" <<SCRIPT
#!/bin/bash
exec '$screen' -q -c /dev/null -S '$session' /bin/bash --norc --noprofile -c "'$binary'; echo \"status \\\$?\"; exec /bin/sleep 60"
SCRIPT
chmod +x "$E2E_DIR/in-screen.sh"
quit_screen() { "$screen" -S "$session" -X quit >/dev/null 2>&1; e2e_cleanup; }
trap quit_screen EXIT

e2e_launch "$E2E_DIR/in-screen.sh" 80 25 tmux-256color
e2e_wait_for "Select option (1-7)"
e2e_keys 7
e2e_wait_for "status 0"
e2e_expect_eq "$(e2e_row 8)" "                                  Main Menu" "the menu left in place"
e2e_expect_eq "$(e2e_row 19)" "status 0" "what follows, on the row below the menu"
"$screen" -S "$session" -X hardcopy -h "$E2E_DIR/window"
# Written through the status below the menu, the copy holds every menu.
e2e_wait_until "the hardcopy did not reach the status" grep -q "^status 0" "$E2E_DIR/window"
e2e_expect_eq "$(grep -c 'Main Menu' "$E2E_DIR/window")" 1 "the menu in the window and its history"
e2e_pass
