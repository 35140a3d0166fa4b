#!/usr/bin/env bash
# One program per data folder: a second copy started in the folder of a
# running one (or the command that logs a call, after waiting 5 seconds)
# says so on standard error and ends with a failure status, having drawn
# nothing and touched no file; once the first has ended, even killed
# outright, the folder is free again.
source "$(dirname "$0")/lib.sh"
binary=$1

e2e_start "$binary" 80 25 tmux-256color
e2e_wait_for "Select option (1-7)"
before=$(cd "$E2E_DATA" && ls -A | sort | tr '\n' ' ')
roster=$(cat "$E2E_DATA/DATA")

# The second copy in a terminal of its own, so that it could draw if it would.
e2e_tmux new-window -t e2e -n second \
  "cd '$E2E_DATA' && '$binary' 2>'$E2E_DIR/second.err'; echo \$? >'$E2E_DIR/second.status'; sleep 30"
e2e_wait_file "$E2E_DIR/second.status"
e2e_expect_eq "$(cat "$E2E_DIR/second.status")" "1" "exit status of the second copy"
e2e_expect_eq "$(cat "$E2E_DIR/second.err")" "velmora: the data folder is in use by another copy of VELMORA" \
  "what the second copy says"
e2e_expect_eq "$(e2e_tmux capture-pane -p -t e2e:second | tr -d ' \n')" "" "the second copy's screen"
e2e_expect_eq "$(cd "$E2E_DATA" && ls -A | sort | tr '\n' ' ')" "$before" "the folder after the second copy"
e2e_expect_eq "$(cat "$E2E_DATA/DATA")" "$roster" "DATA after the second copy"
e2e_tmux kill-window -t e2e:second

# The command that logs a call writes too: it waits 5 seconds for the
# folder, then is refused the same way.
started=$(date +%s%N)
(cd "$E2E_DATA" && "$binary" log BOARD 1 10:00 >/dev/null 2>"$E2E_DIR/log.err")
e2e_expect_eq "$?" "1" "exit status of log while the program runs"
waited_ms=$((($(date +%s%N) - started) / 1000000))
[ "$waited_ms" -ge 4900 ] && [ "$waited_ms" -le 7000 ] || e2e_fail "log waited ${waited_ms} ms, not 5 s"
e2e_expect_eq "$(cat "$E2E_DIR/log.err")" \
  "velmora: the data folder is in use by another copy of VELMORA (waited 5 seconds)" \
  "what log says while the program runs"
e2e_expect_eq "$(cd "$E2E_DATA" && ls -A | sort | tr '\n' ' ')" "$before" "the folder after the refused log"

# A copy killed outright leaves no lock behind: the next one starts.
kill -s KILL "$(e2e_pid)"
e2e_wait_exit >/dev/null
e2e_tmux new-window -t e2e -n third "cd '$E2E_DATA' && '$binary'; sleep 30"
e2e_wait_until "a copy after the kill did not reach the menu" e2e_screen_has "Select option (1-7)" e2e:third
e2e_pass
