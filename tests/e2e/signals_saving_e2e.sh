#!/usr/bin/env bash
# SIGTERM, SIGHUP and SIGINT at a key wait, during line input, while a chart
# is being logged and while the program saves; and the terminal closed
# while a chart is being logged. Each time the terminal is given back as it
# was, no file is half-written, and what was logged on the open chart is
# saved (record file, then "DATA") before the program ends; at any other
# moment nothing unsaved exists and nothing is written.
source "$(dirname "$0")/lib.sh"
binary=$1

seed() {
  e2e_roster ALPHA BRAVO January 1994 >"$E2E_DATA/DATA"
  e2e_record 6 26 199.79 >"$E2E_DATA/ALPHA"
  e2e_record 6 26 199.79 >"$E2E_DATA/BRAVO"
}

folder_state() { (cd "$E2E_DATA" && for f in $(ls -A | sort); do printf '%s %s\n' "$f" "$(md5sum <"$f")"; done); }

# A board's on-line total in seconds, as "velmora list" shows it (column 4).
online() { (cd "$E2E_DATA" && "$binary" list | awk -v n="$1" '$1 == n { split($4, t, ":"); print t[1] * 60 + t[2] }'); }

expect_ended_by() {
  local signal=$1 what=$2 status
  if [ "$signal" = INT ]; then
    # A shell whose command died of SIGINT drops the rest of its command
    # list as if it had been interrupted itself, so run.sh cannot note the
    # status: it is asked for at the prompt that follows, noted as run.sh
    # notes it (the settings first, the status whole once it is there).
    e2e_wait_until "the program did not end after SIGINT $what" e2e_gone "$(e2e_pid)"
    e2e_wait_for 'e2e$'
    e2e_keys -l "s=\$?; stty -g >'$E2E_DIR/stty.after'; echo \$s >'$E2E_DIR/status.tmp'; mv '$E2E_DIR/status.tmp' '$E2E_DIR/status'"
    e2e_keys Enter
  fi
  status=$(e2e_wait_exit)
  e2e_expect_eq "$status" "$((128 + $(kill -l "$signal")))" "exit status after SIG$signal $what"
  e2e_expect_terminal_restored
  ! compgen -G "$E2E_DATA/.velmora-*" >/dev/null || e2e_fail "a save's file was left after SIG$signal $what"
  (cd "$E2E_DATA" && "$binary" list >/dev/null && "$binary" chart ALPHA >/dev/null && "$binary" chart BRAVO >/dev/null) ||
    e2e_fail "the files do not load after SIG$signal $what"
}

open_chart_and_log() {  # slot $1: one call of 25:40 on day 1, then day 2 half typed
  e2e_wait_for "Select option (1-7)"
  e2e_keys 3
  e2e_wait_for "Select desired Board."
  e2e_keys "$1"
  e2e_wait_for "Enter day of the month"
  e2e_type 1; e2e_keys Enter
  e2e_wait_for "Enter log-on time (mm,ss)"
  e2e_type "25,40"; e2e_keys Enter
  e2e_wait_for "Enter day of the month?"
  e2e_type 2
  e2e_wait_for "Enter day of the month? 2"
}

e2e_start "$binary" 80 25 tmux-256color
e2e_wait_for "Select option (1-7)"
e2e_keys 7
e2e_wait_exit >/dev/null
seed

for signal in TERM HUP INT; do
  # At the menu's key wait: nothing unsaved, nothing written.
  e2e_restart
  e2e_wait_for "Select option (1-7)"
  before=$(folder_state)
  kill -s "$signal" "$(e2e_pid)"
  expect_ended_by "$signal" "at the menu"
  e2e_expect_eq "$(folder_state)" "$before" "the files after SIG$signal at the menu"

  # During line input, a name half typed in the set-up: nothing is saved.
  e2e_restart
  e2e_wait_for "Select option (1-7)"
  e2e_keys 1
  e2e_wait_for "To continue, press any key."
  e2e_keys Space
  e2e_wait_for "Example: January,1993"
  e2e_type "F,1994"; e2e_keys Enter
  e2e_wait_for "Enter name of BBS."
  e2e_type "CHAR"
  e2e_wait_for "CHAR"
  kill -s "$signal" "$(e2e_pid)"
  expect_ended_by "$signal" "during line input"
  e2e_expect_eq "$(folder_state)" "$before" "the files after SIG$signal during line input"

  # While a chart is being logged: the call logged so far is saved.
  e2e_restart
  was=$(online ALPHA)
  open_chart_and_log 1
  kill -s "$signal" "$(e2e_pid)"
  expect_ended_by "$signal" "while logging"
  now=$(online ALPHA)
  e2e_expect_eq "$((now - was))" "1540" "seconds saved by SIG$signal while logging"

  # While the end of logging saves: the signal waits for the save to end.
  for _ in 1 2 3; do
    e2e_restart
    open_chart_and_log 2
    e2e_keys BSpace
    e2e_type end
    (sleep "0.00$((RANDOM % 10))"; kill -s "$signal" "$(e2e_pid)") &
    e2e_keys Enter
    wait
    expect_ended_by "$signal" "while saving"
  done
done

# The terminal window closed while a chart is being logged.
e2e_restart
was=$(online BRAVO)
open_chart_and_log 2
pid=$(e2e_pid)
e2e_tmux kill-server
e2e_wait_until "the program outlived its terminal" e2e_gone "$pid"
now=$(online BRAVO)
e2e_expect_eq "$((now - was))" "1540" "seconds saved when the terminal closed"
! compgen -G "$E2E_DATA/.velmora-*" >/dev/null || e2e_fail "a save's file was left when the terminal closed"
e2e_pass
