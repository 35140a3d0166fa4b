#!/usr/bin/env bash
# A print run of two charts in a real terminal: "Start new month", Y, a chart
# for each of the two boards, each copied with the screen print (Ctrl-P),
# then N. PRINTER.TXT then holds the two chart screens and one form feed, the
# spooler got the two charts as one job (without that last form feed, which
# would feed out a blank sheet), and the boards and "DATA" are in the next
# month on disk.
source "$(dirname "$0")/lib.sh"
binary=$1
golden="$(dirname "$0")/golden/april_chart_print.txt"

crlf() { sed 's/$/\r/'; }

e2e_start "$binary" 80 25 tmux-256color
e2e_fake_spooler
# The roster is read when the title screen ends.
e2e_wait_for "Budget Your BBS"
e2e_roster ALPHA BRAVO April 1993 >"$E2E_DATA/DATA"
e2e_record 6 39 199.79 30 >"$E2E_DATA/ALPHA"
e2e_record 6 39 199.79 30 >"$E2E_DATA/BRAVO"

print_chart() {
  local key=$1 name=$2
  e2e_wait_for "Select desired Board."
  e2e_keys "$key"
  e2e_wait_for "then press any key."
  e2e_expect_eq "$(e2e_row 1)" "$(sed -n 1p "$golden" | sed "s/ALPHA/$name/")" "chart heading of $name"
  e2e_print_screen "$name"
  e2e_keys Space
  e2e_wait_for "Any more? (Y/N)"
}

e2e_wait_for "Select option (1-7)"
e2e_keys 6
e2e_wait_for "Do you want to print April's record(s)? (Y/N)"
e2e_keys Y
print_chart 1 ALPHA
e2e_keys Y
print_chart 2 BRAVO
e2e_keys N
e2e_wait_for "Select option (1-7)"
e2e_keys 7
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status"
e2e_expect_terminal_restored

expected="$E2E_DIR/expected"
{ crlf <"$golden"; sed 's/ALPHA/BRAVO/' "$golden" | crlf; printf '\f\r\n'; } >"$expected"
cmp -s "$E2E_DATA/PRINTER.TXT" "$expected" ||
  e2e_fail "PRINTER.TXT: $(cmp "$E2E_DATA/PRINTER.TXT" "$expected" 2>&1)"
e2e_wait_file "$E2E_DIR/jobs/1"
head -c -3 "$expected" >"$expected.job"
cmp -s "$E2E_DIR/jobs/1" "$expected.job" || e2e_fail "the spooler's job is not the two charts"
e2e_expect_eq "$(ls "$E2E_DIR/jobs" | wc -l)" 1 "spooler jobs"

e2e_record 6 26 199.79 >"$expected"
for name in ALPHA BRAVO; do
  cmp -s "$E2E_DATA/$name" "$expected" || e2e_fail "$name is not May's emptied record"
done
e2e_roster ALPHA BRAVO May 1993 >"$expected"
cmp -s "$E2E_DATA/DATA" "$expected" || e2e_fail "DATA: $(cat -A "$E2E_DATA/DATA")"
e2e_pass
