#!/usr/bin/env bash
# Option 1 from the keyboard: the instructions page, the month entry, the
# name and the four amounts, the daily budget on screen with the key
# letters of the choice in yellow, and Continue writing the roster file and
# the new BBS's record file byte for byte.
source "$(dirname "$0")/lib.sh"
binary=$1

e2e_start "$binary" 80 25 tmux-256color
e2e_wait_for "Select option (1-7)"
e2e_keys 1
e2e_wait_for "Welcome to VELMORA."
e2e_expect_eq "$(e2e_row 24)" "           To continue, press any key." "instructions row 24"
e2e_keys Space

e2e_wait_for "Current Month,Year"
e2e_type "j,1994"; e2e_keys Enter
e2e_wait_for "Enter name of BBS."
e2e_type "ALPHA"; e2e_keys Enter
for prompt_and_amount in "maximum payment:10" "Monthly BBS fee:0" "hourly rate:3" "free hours/month:0"; do
  e2e_wait_for "${prompt_and_amount%%:*}"
  e2e_type "${prompt_and_amount#*:}"; e2e_keys Enter
done

e2e_wait_for "ontinue? (R,N, or C)"
e2e_expect_eq "$(e2e_row 8)" "       Enter name of BBS. (up to 8 letters)? ALPHA" "row 8"
e2e_expect_eq "$(e2e_row 11)" "       Enter the hourly rate.? 3" "row 11"
e2e_expect_eq "$(e2e_row 13)" "       Your daily budget-time is  6 : 26" "daily budget row"
e2e_expect_eq "$(e2e_row_looks 15)" \
  "{-/d}       {227/d}R{d/d}edo, Ca{227/d}N{d/d}cel, {227/d}C{d/d}ontinue? (R,N, or C)" "choice colours"
# A key that is none of the answers does nothing.
e2e_keys y
sleep 0.3
e2e_expect_eq "$(e2e_row 17)" "" "row 17 before Continue"
[ ! -e "$E2E_DATA/ALPHA" ] || e2e_fail "a record file was written before Continue"
e2e_keys c

e2e_wait_for "Select option (1-7)"
e2e_expect_eq "$(cat -A "$E2E_DATA/DATA" | tr '\n' '|')" \
  'ALPHA^M$|0^M$|0^M$|0^M$|0^M$|0^M$| 1 ^M$|January^M$|1994^M$|' "the roster file"

expected="$E2E_DIR/ALPHA.expected"
e2e_record 6 26 199.79 >"$expected"
cmp -s "$expected" "$E2E_DATA/ALPHA" || e2e_fail "the record file ALPHA: $(cat -A "$E2E_DATA/ALPHA" | head -3)"

e2e_keys 7
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status"
e2e_expect_terminal_restored
e2e_pass
