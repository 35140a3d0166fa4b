#!/usr/bin/env bash
# `log` waits for a folder held by another copy of VELMORA, blocked and
# without using the processor: 20 calls logged at once all succeed, and a
# call logged while the screens run is stored once they end within 5
# seconds.
source "$(dirname "$0")/lib.sh"
binary=$1

e2e_prepare
e2e_roster DRAGON January 1994 >"$E2E_DATA/DATA"
e2e_record 6 26 199.79 >"$E2E_DATA/DRAGON"
total() { (cd "$E2E_DATA" && "$binary" list | awk '$1 == "DRAGON" { print $4 }'); }

# Twenty at once, each holding the folder for its save.
pids=()
for i in $(seq 20); do
  (cd "$E2E_DATA" && exec "$binary" log DRAGON "$i" 1:00 >"$E2E_DIR/out.$i" 2>&1) &
  pids+=($!)
done
for i in $(seq 20); do
  wait "${pids[$((i - 1))]}" || e2e_fail "log $i of 20 ended with status $?: $(cat "$E2E_DIR/out.$i")"
done
e2e_expect_eq "$(total)" "20:00" "on-line total after 20 calls logged at once"

# While the screens hold the folder: blocked, no processor time, and the
# call stored as soon as they end.
e2e_launch "$binary" 80 25 tmux-256color
e2e_wait_for "Select option (1-7)"
(cd "$E2E_DATA" && exec "$binary" log DRAGON 21 2:30 >"$E2E_DIR/out.late" 2>&1) &
late=$!
sleep 2
kill -0 "$late" 2>/dev/null || e2e_fail "log did not wait for the screens: $(cat "$E2E_DIR/out.late")"
e2e_expect_eq "$(awk '{ print $3 }' "/proc/$late/stat")" "S" "state of the waiting log"
ticks=$(awk '{ print $14 + $15 }' "/proc/$late/stat")
[ "$ticks" -le 2 ] || e2e_fail "the waiting log used $ticks clock ticks of processor time in 2 s"
e2e_keys 7
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status of the screens"
wait "$late" || e2e_fail "log after the screens ended: status $?: $(cat "$E2E_DIR/out.late")"
e2e_expect_eq "$(cat "$E2E_DIR/out.late")" "DRAGON, day 21: 2:30 logged, on-line total 22:30" "the late log"
e2e_expect_eq "$(total)" "22:30" "on-line total after the late log"
e2e_pass
