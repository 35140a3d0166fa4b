#!/usr/bin/env bash
# The files of a folder edited by hand or copied from a PC, in a real
# terminal: DATA and a record file with LF line ends are read and written
# back with CR LF; a record file named in the PC's own bytes is read and
# saved under its UTF-8 name; a set-up names the record file of a name
# typed in UTF-8 in UTF-8, and refuses the name of the user's own file or
# folder without ending the program.
source "$(dirname "$0")/lib.sh"
binary=$1

record_file() {  # a January record with nothing logged, line ends as given
  local end=$1
  printf " 0             0             6             26            199.79 $end"
  for _ in $(seq 62); do printf " 0 $end"; done
  for _ in $(seq 31); do printf " 0             0 $end"; done
}

e2e_prepare
# CAFÉ stands in DATA in PC bytes, as ever.
printf 'ALPHA\nCAF\x90\n0\n0\n0\n0\n 2 \nJanuary\n1994\n' >"$E2E_DATA/DATA"
record_file '\n' >"$E2E_DATA/ALPHA"
record_file '\r\n' >"$E2E_DATA/CAF"$'\x90'
printf 'buy milk\n' >"$E2E_DATA/TODO"
mkdir "$E2E_DATA/Mail"
pc_named=$(md5sum <"$E2E_DATA/CAF"$'\x90')

e2e_launch "$binary" 80 25 tmux-256color
e2e_wait_for "Budget Your BBS"
e2e_keys x

# Each chart opened, a call logged, and saved with "end".
for board in 1 2; do
  e2e_wait_for "Select option (1-7)"
  e2e_keys 3
  e2e_wait_for "Select desired Board."
  e2e_keys "$board"
  e2e_wait_for "Enter day of the month"
  e2e_type 1; e2e_keys Enter
  e2e_wait_for "Enter log-on time (mm,ss)"
  e2e_type "10,0"; e2e_keys Enter
  e2e_wait_for "Enter day of the month?"
  e2e_type end; e2e_keys Enter
done

# A set-up under the names of the user's file and folder, then a name in
# UTF-8.
e2e_set_up_to_name
for taken in TODO Mail; do
  e2e_wait_for "Enter name of BBS. (up to 8 letters)?"
  e2e_type "$taken"; e2e_keys Enter
  e2e_wait_for "A file of that name is in this folder and is not a BBS record."
  e2e_expect_eq "$(e2e_row 21)" "       Please type another." "row 21 after the name $taken"
  e2e_expect_eq "$(e2e_row 8)" "       Enter name of BBS. (up to 8 letters)?" "the name asked again after $taken"
done
e2e_type "ÉTÉ"; e2e_keys Enter
prompts=("maximum payment" "Monthly BBS fee" "hourly rate" "free hours")
amounts=(10 0 3 0)
for i in 0 1 2 3; do
  e2e_wait_for "${prompts[$i]}"
  e2e_type "${amounts[$i]}"; e2e_keys Enter
done
e2e_wait_for "(R,N, or C)"
e2e_keys C
e2e_wait_for "Select option (1-7)"
e2e_keys 7
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status"

cd "$E2E_DATA" || e2e_fail "no data folder"
e2e_expect_eq "$(ls | LC_ALL=C.UTF-8 sort | tr '\n' ' ')" "ALPHA CAF"$'\x90'" CAFÉ DATA Mail TODO ÉTÉ " "the folder's files"
e2e_expect_eq "$(md5sum <"CAF"$'\x90')" "$pc_named" "the PC-named record file"
e2e_expect_eq "$(cat TODO)" "buy milk" "the user's TODO"
printf 'ALPHA\r\nCAF\x90\r\n\x90T\x90\r\n0\r\n0\r\n0\r\n 3 \r\nJanuary\r\n1994\r\n' | cmp -s - DATA || e2e_fail "DATA: $(od -c DATA)"
for board in ALPHA CAFÉ ÉTÉ; do
  [ "$(grep -c $'\r$' "$board")" = 94 ] || e2e_fail "$board is not 94 CR LF lines"
done
# What was logged is in the files, as the commands read them.
listed=$("$binary" list)
[ "$(echo "$listed" | awk '$1 == "ALPHA" { print $4 }')" = "10:00" ] || e2e_fail "ALPHA: $listed"
[ "$(echo "$listed" | awk '$1 == "CAFÉ" { print $4 }')" = "10:00" ] || e2e_fail "CAFÉ: $listed"
e2e_pass
