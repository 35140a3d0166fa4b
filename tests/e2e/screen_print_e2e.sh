#!/usr/bin/env bash
# Ctrl-P is the system's screen print: the whole screen, each row without
# its trailing blanks and ended with CR LF, appended to PRINTER.TXT and never
# seen by the program as a key. What was printed goes to the spooler as one
# job; the spooler's chatter never reaches the screen.
source "$(dirname "$0")/lib.sh"
binary=$1

e2e_start "$binary" 80 25 tmux-256color
e2e_fake_spooler
e2e_wait_for "Select option (1-7)"
e2e_keys C-p
e2e_wait_file "$E2E_DATA/PRINTER.TXT"

expected=$(
  for row in {1..7}; do printf '\r\n'; done
  printf '%s\r\n' "                                  Main Menu" "                                  ~~~~~~~~~" \
    "                       1) Set-up BBS/Instructions" "                       2) Delete single BBS" \
    "                       3) Select BBS" "                       4) Delete all BBS names" \
    "                       5) Reset-up single BBS" \
    "                       6) Start new month (Do at start of each new month)" \
    "                       7) End Session" "" "                       Select option (1-7)"
  for row in {19..25}; do printf '\r\n'; done
  echo .
)
e2e_expect_eq "$(cat "$E2E_DATA/PRINTER.TXT"; echo .)" "$expected" "PRINTER.TXT after one screen print"

e2e_keys C-p
e2e_keys 7
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status"
e2e_expect_eq "$(wc -c <"$E2E_DATA/PRINTER.TXT")" "$((2 * (${#expected} - 1)))" "two screens printed"
e2e_wait_file "$E2E_DIR/jobs/1"
e2e_expect_eq "$(cmp "$E2E_DIR/jobs/1" "$E2E_DATA/PRINTER.TXT" && echo same)" same "the job handed to the spooler"
e2e_wait_for "e2e$"
e2e_screen | grep -q "request id\|spooler complaint" && e2e_fail "the spooler's output reached the screen"
e2e_pass
