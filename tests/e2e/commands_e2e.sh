#!/usr/bin/env bash
# The commands of the command line on the real binary, without a terminal:
# a call logged by `log` is on the chart when the screens open it, and
# `chart` prints exactly the rows the chart screen shows in the terminal.
source "$(dirname "$0")/lib.sh"
binary=$1

e2e_prepare
zone() { printf '%-14s' "$1"; }
printf 'DRAGON\r\n0\r\n0\r\n0\r\n0\r\n0\r\n 1 \r\nJanuary\r\n1994\r\n' >"$E2E_DATA/DATA"
{
  printf '%s%s%s%s%s\r\n' "$(zone ' 25 ')" "$(zone ' 40 ')" "$(zone ' 6 ')" "$(zone ' 26 ')" " 199.79 "
  printf ' 25 \r\n 40 \r\n'
  for _ in $(seq 60); do printf ' 0 \r\n'; done
  printf '%s 40 \r\n' "$(zone ' 25 ')"
  for _ in $(seq 30); do printf '%s 0 \r\n' "$(zone ' 0 ')"; done
} >"$E2E_DATA/DRAGON"

run() { (cd "$E2E_DATA" && "$binary" "$@" </dev/null 2>"$E2E_DIR/err"); }

e2e_expect_eq "$(run log DRAGON 2 10:35)" "DRAGON, day 2: 10:35 logged, on-line total 36:15" "log"
e2e_expect_eq "$(cat "$E2E_DIR/err")" "" "log's messages"
# January 1994 is not this month: "so far" is the whole month, no forecast.
e2e_expect_eq "$(run list)" "$(printf '%s\n' 'January, 1994' \
  'BBS       Minutes/month     Daily   On-line  Left now  Left month' \
  'DRAGON           199.79      6:26     36:15    163:11      163:32')" "list"
run chart DRAGON >"$E2E_DIR/chart.txt"
e2e_expect_eq "$(wc -l <"$E2E_DIR/chart.txt")" 20 "rows of the chart"

run log DRAGON 32 1:00 >"$E2E_DIR/out"
e2e_expect_eq "$?" 1 "exit status of a refused log"
e2e_expect_eq "$(cat "$E2E_DIR/err")" "velmora: '32' is no day of the month: give 1 to 31" "the refusal"
e2e_expect_eq "$(cat "$E2E_DIR/out")" "" "the refused log's output"

# The exit status says whether the call was stored, whatever becomes of the
# line that says so: a full disk, a reader that has gone.
(cd "$E2E_DATA" && "$binary" log DRAGON 9 1:00 >/dev/full 2>"$E2E_DIR/err")
e2e_expect_eq "$?" 0 "exit status of log to /dev/full"
e2e_expect_eq "$(cat "$E2E_DIR/err")" \
  "velmora: DRAGON, day 9: 1:00 logged, on-line total 37:15; this could not be written to the output: No space left on device" \
  "log's message when its line cannot be written"
(cd "$E2E_DATA" && "$binary" log DRAGON 9 1:00 2>"$E2E_DIR/err" | true; exit "${PIPESTATUS[0]}")
e2e_expect_eq "$?" 0 "exit status of log to a closed pipe"
e2e_expect_eq "$(run list | awk '$1 == "DRAGON" { print $4 }')" "38:15" "both calls stored"
e2e_expect_eq "$(cd "$E2E_DATA" && "$binary" log DRAGON 9 -- -30:00 2>&1; echo "status $?")" \
  "$(printf '%s\n' "velmora: '-30:00' is no time on-line: minutes and seconds cannot be below 0" "status 1")" \
  "a negative time"
run log DRAGON 9 -1:00 >/dev/null 2>&1  # read as an option: refused too
e2e_expect_eq "$(run list | awk '$1 == "DRAGON" { print $4 }')" "38:15" "nothing stored by the refusals"

# The screens see the calls that were logged, and show what `chart` prints.
run chart DRAGON >"$E2E_DIR/chart.txt"
e2e_launch "$binary" 80 25 tmux-256color
e2e_wait_for "Select option (1-7)"
e2e_keys 3
e2e_wait_for "Abort = 'X')"
e2e_keys 1
e2e_wait_for "Enter day of the month"
e2e_expect_eq "$(e2e_row 6)" "  2    6: 26    12: 52  10: 35   36: 15  17    6: 26   109: 22   0: 0     0: 0" "row 6"
e2e_expect_eq "$(e2e_row 13)" "  9    6: 26    57: 54   1: 0    38: 15  24    6: 26   154: 24   0: 0     0: 0" "row 13"
e2e_expect_eq "$(e2e_screen | head -20)" "$(cat "$E2E_DIR/chart.txt")" "the chart screen against 'velmora chart'"
e2e_type end; e2e_keys Enter
e2e_wait_for "Select option (1-7)"
e2e_keys 7
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status"
e2e_pass
