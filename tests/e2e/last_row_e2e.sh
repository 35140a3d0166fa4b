#!/usr/bin/env bash
# On a terminal without a second screen (GNU screen keeps the last screen in
# place) of 24 rows, a last screen that fills the bottom row is scrolled up
# one for the shell's prompt, not written over by it.
source "$(dirname "$0")/lib.sh"
binary=$1

screen=$(command -v screen) || { echo "SKIPPED: GNU screen is not installed (scripts/install-deps installs it)"; exit 77; }
e2e_prepare
session="velmora-e2e-$$"
cat >"$E2E_DIR/inner.sh" <<SCRIPT
#!/bin/bash
cd '$E2E_DATA'
( echo \$BASHPID >'$E2E_DIR/velmora.pid'; exec '$binary' )
echo "status \$?"
exec /bin/sleep 60
SCRIPT
cat >"$E2E_DIR/in-screen.sh" <<SCRIPT
#!/bin/bash
exec '$screen' -q -c /dev/null -S '$session' /bin/bash '$E2E_DIR/inner.sh'
SCRIPT
chmod +x "$E2E_DIR/inner.sh" "$E2E_DIR/in-screen.sh"
quit_screen() { "$screen" -S "$session" -X quit >/dev/null 2>&1; e2e_cleanup; }
trap quit_screen EXIT

e2e_launch "$E2E_DIR/in-screen.sh" 80 24 tmux-256color
e2e_wait_for "Select option (1-7)"
e2e_keys 1
e2e_wait_for "To continue, press any key."
e2e_expect_eq "$(e2e_row 24)" "           To continue, press any key." "the instructions' last row at the bottom"
kill -TERM "$(cat "$E2E_DIR/velmora.pid")"
e2e_wait_for "status 143"
# What the shell prints ("Terminated", then the status) follows the last
# row; none of it lands on that row.
last=""
for row in $(seq 1 24); do
  [ "$(e2e_row "$row")" != "           To continue, press any key." ] || last=$row
done
[ -n "$last" ] || e2e_fail "the instructions' last row is gone"
e2e_expect_eq "$(e2e_row $((last + 1)))" "Terminated" "the row after the last screen"
e2e_pass
