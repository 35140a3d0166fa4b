#!/usr/bin/env bash
# `velmora call` in a real terminal, typed at a shell as a user types it:
# real commands of known length, exit statuses, a command not found, one
# killed by a signal, Ctrl-C, SIGTERM and a closed terminal during a call,
# the terminal handed over to the command and back, no processor time used
# while the call runs, and the folder held by the screens when a call ends.
# The roster is this month's, so the day is today's.
source "$(dirname "$0")/lib.sh"
binary=$1

e2e_prepare
month=$(LC_ALL=C date +%B)
year=$(date +%Y)
days=$(date -d "$(date +%Y-%m-01) +1 month -1 day" +%-d)
e2e_roster DRAGON "$month" "$year" >"$E2E_DATA/DATA"
e2e_record 6 26 199.79 "$days" >"$E2E_DATA/DRAGON"
ln -s "$binary" "$E2E_DIR/bin/velmora"

# An interactive shell in the data folder, with velmora on its PATH.
e2e_tmux new-session -d -s e2e -x 200 -y 30 -c "$E2E_DATA" \
  "env -i HOME='$E2E_DIR' PATH='$E2E_DIR/bin:/usr/bin:/bin' TERM=tmux-256color LANG=C.UTF-8 PS1='e2e$ ' bash --norc --noprofile -i"
e2e_tmux set-option -t e2e status off >/dev/null
e2e_wait_for 'e2e$'
# Types a command line at the prompt, on a cleared screen.
typed() {
  e2e_keys -l "clear; $1"
  e2e_keys Enter
}
at_prompt() { [ "$(e2e_screen | grep -v '^$' | tail -1)" = 'e2e$' ]; }
prompt_back() { e2e_wait_until "the prompt did not come back" at_prompt; }
# The status of the last command line, asked for at the prompt (a shell
# drops the rest of a line whose command died of SIGINT), written whole
# before it is read. (It runs in a command substitution: nothing it sets
# outlives it, so the last answer is removed before the next is asked.)
last_status() {
  rm -f "$E2E_DIR/status.last"
  e2e_keys -l "echo \$? >'$E2E_DIR/status.tmp'; mv '$E2E_DIR/status.tmp' '$E2E_DIR/status.last'"
  e2e_keys Enter
  e2e_wait_file "$E2E_DIR/status.last"
  cat "$E2E_DIR/status.last"
}
online() { (cd "$E2E_DATA" && "$binary" list | awk '$1 == "DRAGON" { print $4 }'); }
seconds_online() { online | awk -F: '{ print $1 * 60 + $2 }'; }
# The day's cell of the chart (its on-line time), as `velmora chart` prints it.
day_cell() {
  local day=$1 row col
  if [ "$day" -lt 16 ]; then row=$((day + 4)) col=25; else row=$((day - 11)) col=65; fi
  (cd "$E2E_DATA" && "$binary" chart DRAGON) | sed -n "${row}p" | cut -c"$col-$((col + 5))"
}

# --- sleep 2: 0:02 on today's day, shown by the chart and the list --------
typed "velmora call DRAGON -- sleep 2"
e2e_wait_for "daily budget 6:26"
before=$(e2e_screen | grep -F "daily budget")
day=$(printf '%s\n' "$before" | sed -n 's/^velmora: DRAGON, day \([0-9]*\):.*/\1/p')
[ "$day" = "$(date +%-d)" ] || [ "$day" = "$(date -d yesterday +%-d)" ] || e2e_fail "the call's day: $before"
budget=$((day * 386))  # 6:26 a day, in seconds
left() { local s=$1; if [ "$s" -lt 0 ]; then printf -- '-%d:%02d' $((-s / 60)) $((-s % 60)); else printf '%d:%02d' $((s / 60)) $((s % 60)); fi; }
e2e_expect_eq "$before" \
  "velmora: DRAGON, day $day: daily budget 6:26, left so far $(left "$budget"), left of the month 199:47" \
  "the line before the call"
prompt_back
e2e_expect_eq "$(last_status)" 0 "exit status of a call of sleep 2"
e2e_expect_eq "$(e2e_screen | grep -F "logged")" \
  "velmora: DRAGON, day $day: 0:02 logged, on-line total 0:02, left so far $(left $((budget - 2))), left of the month 199:45" \
  "the line after the call"
e2e_expect_eq "$(day_cell "$day")" " 0: 2 " "the day's cell of the chart"
e2e_expect_eq "$(cd "$E2E_DATA" && "$binary" list | sed -n 2p)" \
  "BBS       Minutes/month     Daily   On-line  Left now  Left month  Forecast" "the list's columns"
[[ $(cd "$E2E_DATA" && "$binary" list | sed -n 1p) == "$month, $year: day "*" of $days" ]] || e2e_fail "the list's month"

# --- a script that exits 3, a command not found, one killed by a signal ---
printf '#!/bin/sh\nexit 3\n' >"$E2E_DIR/bin/three"; chmod +x "$E2E_DIR/bin/three"
typed "velmora call DRAGON -- three"; prompt_back
e2e_expect_eq "$(last_status)" 3 "exit status of a script that exits 3"
e2e_wait_for "logged, on-line total 0:02"
e2e_wait_for "; the command's exit status was 3"
typed "velmora call DRAGON -- telnett bbs.example.org"; prompt_back
e2e_expect_eq "$(last_status)" 127 "exit status of a command not found"
e2e_wait_for "velmora: 'telnett': command not found; nothing logged"
typed "velmora call DRAGON -- sh -c 'sleep 1; kill -KILL \$\$'"; prompt_back
e2e_expect_eq "$(last_status)" 137 "exit status of a command killed by SIGKILL"
e2e_wait_for "0:01 logged, on-line total 0:03"
e2e_wait_for "; the command was ended by SIGKILL"

# --- the terminal handed over: the command reads what is typed ------------
typed "velmora call DRAGON -- sh -c 'printf \"Host? \"; read host; echo \"dialling \$host\"; exit 4'"
e2e_wait_for "Host?"
e2e_type "bbs.example.org"; e2e_keys Enter
e2e_wait_for "dialling bbs.example.org"
prompt_back
e2e_expect_eq "$(last_status)" 4 "exit status of the command that read the terminal"
# A command killed while it had the terminal raw (as ssh and telnet keep it)
# gets it back as it was before the call, even under a caller that does not
# restore it as an interactive shell does (sh running a script).
printf '#!/bin/sh\nstty raw -echo\nkill -KILL $$\n' >"$E2E_DIR/bin/rawkill"
printf '#!/bin/sh\nvelmora call DRAGON -- rawkill\nstty -g >"$1"\n' >"$E2E_DIR/bin/hook"
chmod +x "$E2E_DIR/bin/rawkill" "$E2E_DIR/bin/hook"
typed "stty -g >'$E2E_DIR/stty.before'; hook '$E2E_DIR/stty.after'"
e2e_wait_file "$E2E_DIR/stty.after"
prompt_back
e2e_expect_eq "$(cat "$E2E_DIR/stty.after")" "$(cat "$E2E_DIR/stty.before")" "the terminal after a raw command was killed"

# --- no processor time while the call runs, Ctrl-C reaches the command ----
total=$(seconds_online)
typed "velmora call DRAGON -- sleep 30"
e2e_wait_for "daily budget"
sleep 0.3
pid=$(pgrep -n -f "velmora call DRAGON -- sleep 30" | head -1)
[ -n "$pid" ] || e2e_fail "no velmora running the call"
sleep 2
e2e_expect_eq "$(awk '{ print $3 }' "/proc/$pid/stat")" "S" "state of velmora during the call"
ticks=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
[ "$ticks" -le 2 ] || e2e_fail "velmora used $ticks clock ticks of processor time during a call of 2 s"
e2e_keys C-c
prompt_back
e2e_expect_eq "$(last_status)" 130 "exit status after Ctrl-C (velmora ends by SIGINT, as its command did)"
e2e_wait_for "; the command was ended by SIGINT"
[ "$(seconds_online)" -ge $((total + 2)) ] || e2e_fail "the interrupted call was not logged: $(online)"

# --- SIGTERM to velmora is passed on to the command -----------------------
total=$(seconds_online)
typed "velmora call DRAGON -- sleep 30"
e2e_wait_for "daily budget"
sleep 1.2
pid=$(pgrep -n -f "velmora call DRAGON -- sleep 30")
kill -TERM "$pid"
prompt_back
e2e_expect_eq "$(last_status)" 143 "exit status after SIGTERM"
e2e_wait_for "; the command was ended by SIGTERM"
[ "$(seconds_online)" -ge $((total + 1)) ] || e2e_fail "the call ended by SIGTERM was not logged"

# --- the folder held by the screens when a call ends ----------------------
# The screens in a window of their own, at their menu; the shell's window
# shown again.
screens_in_window() {
  e2e_tmux new-window -t e2e -n "$1" "cd '$E2E_DATA' && PATH='$E2E_DIR/bin' '$binary'; sleep 30"
  e2e_wait_until "the screens did not reach their menu" e2e_screen_has "Select option (1-7)" "e2e:$1"
  e2e_tmux select-window -t e2e:0
}
screens_in_window screens
total=$(online)
typed "velmora call DRAGON -- sleep 1"
e2e_wait_for "velmora: waiting to log the call: the data folder is in use by another copy of VELMORA (its screens end with option 7; Ctrl-C stops waiting)"
[ "$(online)" = "$total" ] || e2e_fail "logged while the screens held the folder"
e2e_tmux send-keys -t e2e:screens 7
prompt_back
e2e_expect_eq "$(last_status)" 0 "exit status of the call that waited for the screens"
e2e_wait_for "0:01 logged"

# ... and Ctrl-C while waiting gives the line that logs it.
screens_in_window screens2
total=$(online)
typed "velmora call DRAGON -- sleep 1"
e2e_wait_for "Ctrl-C stops waiting"
e2e_keys C-c
prompt_back
e2e_expect_eq "$(last_status)" 125 "exit status when the wait is stopped"
e2e_wait_for "velmora: the call of 0:01 is not logged: the wait for the data folder was stopped by SIGINT; to log it, run:"
e2e_wait_for "velmora log --add DRAGON $day 0:01"
e2e_tmux send-keys -t e2e:screens2 7
screens_ended() { [ "$(e2e_tmux display-message -p -t e2e:screens2 '#{pane_current_command}')" = sleep ]; }
e2e_wait_until "the screens did not end" screens_ended
[ "$(online)" = "$total" ] || e2e_fail "logged after the wait was stopped"

# --- the terminal closed during a call: the command ends, the time is logged
total=$(seconds_online)
typed "velmora call DRAGON -- sleep 30"
e2e_wait_for "daily budget"
sleep 1.2
pid=$(pgrep -n -f "velmora call DRAGON -- sleep 30")
e2e_tmux kill-server
E2E_TIMEOUT=5 e2e_wait_until "velmora did not end when its terminal was closed" e2e_gone "$pid"
[ "$(seconds_online)" -ge $((total + 1)) ] || e2e_fail "the call cut off by the closed terminal was not logged"
e2e_pass
