#!/usr/bin/env bash
# Killed saves. The real program is killed with SIGKILL at many moments
# while it saves, over and over: the command that logs a call (which writes
# the record file, then "DATA", as the end of logging does) at random delays
# of a fraction of a millisecond to a few milliseconds, and the full-screen
# program in a terminal while a chart is logged and ended. After every kill
# each file is a complete file that loads, the roster and the chart are
# shown, and no call that was saved before the kill is lost.
source "$(dirname "$0")/lib.sh"
binary=$1
KILLS=${KILLS:-250}
SCREEN_KILLS=${SCREEN_KILLS:-30}

e2e_require_tmux
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/velmora-kill.XXXXXX")
data="$E2E_DIR/data"
mkdir "$data"
cd "$data" || exit 1
e2e_roster ALPHA BRAVO January 1994 >DATA
for name in ALPHA BRAVO; do e2e_record 6 26 199.79 >"$name"; done

# The on-line total of a board in whole minutes, as "velmora list" shows it
# in its fourth column; the list and the board's chart must both be shown
# in full.
online_minutes() {
  local list
  list=$("$binary" list 2>&1) || e2e_fail "list after a kill: $list"
  "$binary" chart "$1" >/dev/null 2>"$E2E_DIR/chart.err" || e2e_fail "chart $1 after a kill: $(cat "$E2E_DIR/chart.err")"
  printf '%s\n' "$list" | awk -v name="$1" '$1 == name { split($4, t, ":"); print t[1] }'
}

check_files_whole() {
  local lines
  lines=$(tr -cd '\n' <DATA | wc -c)
  [ "$lines" = 9 ] || e2e_fail "DATA has $lines lines after a kill"
  for name in ALPHA BRAVO; do
    lines=$(tr -cd '\n' <"$name" | wc -c)
    [ "$lines" = 94 ] || e2e_fail "$name has $lines lines after a kill"
  done
}

# --- the command that logs a call, killed at random moments ---------------
kills=0 midsave=0 completed=0 runs=0
total=$(online_minutes ALPHA)
while [ "$kills" -lt "$KILLS" ]; do
  runs=$((runs + 1))
  [ "$runs" -lt $((KILLS * 20)) ] || e2e_fail "only $kills of $runs runs were killed"
  delay=$(printf '0.%04d' $((RANDOM % 60 + 3)))  # 0.3 ms to 6.2 ms
  # --foreground: the kill goes to the program alone, not to timeout too.
  timeout --foreground -s KILL "$delay" "$binary" log ALPHA $((runs % 31 + 1)) 1:00 >/dev/null 2>&1
  status=$?
  if [ "$status" = 124 ] || [ "$status" = 137 ]; then  # timed out: the program got the kill
    kills=$((kills + 1))
    # A temporary file of the save stands until the next run clears it.
    compgen -G '.velmora-*.tmp' >/dev/null && midsave=$((midsave + 1))
  elif [ "$status" = 0 ]; then
    completed=$((completed + 1))
  else
    e2e_fail "log ended with status $status"
  fi
  check_files_whole
  now=$(online_minutes ALPHA)
  # A kill may come before the new call is saved or after; nothing older goes.
  [ "$now" -ge "$total" ] && [ "$now" -le $((total + 1)) ] || e2e_fail "on-line total went from $total to $now"
  if [ "$status" = 0 ] && [ "$now" != $((total + 1)) ]; then e2e_fail "a completed log was not saved"; fi
  total=$now
done
echo "log command: $runs runs, $kills killed ($midsave with the save under way), $completed completed"

# --- the full-screen program, killed while logging and ending -------------
screen_kills=0 screen_saved=0
bravo=$(online_minutes BRAVO)
for round in $(seq "$SCREEN_KILLS"); do
  e2e_tmux new-session -d -s kill -x 80 -y 25 "cd '$data' && TERM=tmux-256color exec '$binary'"
  pid=""
  for _ in $(seq 200); do
    pid=$(e2e_tmux display-message -p -t kill '#{pane_pid}' 2>/dev/null || true)
    [ -n "$pid" ] && e2e_tmux capture-pane -p -t kill | grep -qF "Budget Your BBS" && break
    sleep 0.02
  done
  [ -n "$pid" ] || e2e_fail "the program did not start"
  e2e_tmux send-keys -t kill 3 2
  for entry in 1 2 3; do
    e2e_tmux send-keys -t kill -l "$entry"
    e2e_tmux send-keys -t kill Enter
    e2e_tmux send-keys -t kill -l "1,0"
    e2e_tmux send-keys -t kill Enter
  done
  e2e_tmux send-keys -t kill -l end
  # The kill is on its way while Enter is: it lands before the end word
  # reaches the program, while it saves, or after.
  (sleep "0.0$((RANDOM % 3))$((RANDOM % 10))"; kill -s KILL "$pid") 2>/dev/null &
  killer=$!
  e2e_tmux send-keys -t kill Enter 2>/dev/null
  wait "$killer" && screen_kills=$((screen_kills + 1))
  # Dead once it is a zombie; the terminal may take its time to reap it.
  while [ -e "/proc/$pid" ] && [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != Z ]; do sleep 0.005; done
  e2e_tmux kill-server 2>/dev/null
  check_files_whole
  now=$(online_minutes BRAVO)
  # Either the whole chart was saved, three calls of a minute, or none of it.
  [ "$now" = "$bravo" ] || [ "$now" = $((bravo + 3)) ] || e2e_fail "BRAVO went from $bravo to $now"
  [ "$now" = "$bravo" ] || screen_saved=$((screen_saved + 1))
  bravo=$now
done
echo "full-screen program: $SCREEN_KILLS rounds, $screen_kills killed, $screen_saved of them after the save"
e2e_pass
