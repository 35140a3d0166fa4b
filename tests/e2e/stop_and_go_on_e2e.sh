#!/usr/bin/env bash
# A stop (SIGTSTP, as a shell's job control or a user's kill sends it) and
# a go-on (fg): the terminal is given back while the program is stopped,
# and on going on the program paints its screen whole again, at the size
# the terminal has then. That screen, and the frames painted after it, must
# be what a run never stopped shows: the chart and a logging entry are
# compared, cell by cell with their colours.
source "$(dirname "$0")/lib.sh"
binary=$1

# The chart of a BBS set up with the choice prompt's coloured keys seen on
# the way; its cells go to "$1/chart", those after a logged day to
# "$1/logged". With a second argument, the program is stopped and goes on
# at the chart, and again at the choice prompt.
walk() {
  local into=$1 stop=${2:-}
  e2e_set_up_to_choice ALPHA
  [ -z "$stop" ] || stop_and_go_on "(R,N, or C)"
  e2e_cells >"$into/choice"
  e2e_keys C
  e2e_wait_for "Select option (1-7)"
  e2e_keys 3
  e2e_wait_for "Select desired Board."
  e2e_keys 1
  e2e_wait_for "When done, type 'end'."
  [ -z "$stop" ] || stop_and_go_on "When done, type 'end'."
  e2e_cells >"$into/chart"
  e2e_type 1; e2e_keys Enter
  e2e_wait_for "Enter log-on time"
  e2e_type "25,40"; e2e_keys Enter
  e2e_wait_for "25: 40"
  e2e_cells >"$into/logged"
}

# The program stopped until the shell says so, then brought back with fg
# until the screen shows TEXT again.
stop_and_go_on() {
  local text=$1
  kill -TSTP "$(e2e_pid)"
  e2e_wait_for "Stopped"
  e2e_type "fg"; e2e_keys Enter
  e2e_wait_for "$text"
  e2e_wait_gone "Stopped"
}

reference=$(mktemp -d "${TMPDIR:-/tmp}/velmora-stop.XXXXXX")
trap 'e2e_cleanup; rm -rf "$reference"' EXIT
mkdir "$reference/plain" "$reference/stopped"

e2e_start "$binary" 80 25 tmux-256color
walk "$reference/plain"
e2e_cleanup

e2e_start "$binary" 80 25 tmux-256color
walk "$reference/stopped" stop
for what in choice chart logged; do
  e2e_expect_same_cells "$reference/stopped/$what" "$reference/plain/$what" "$what, against a run never stopped"
done
e2e_type end; e2e_keys Enter
e2e_wait_for "Select option (1-7)"
# Resized while stopped: the signal went to the shell, yet on going on the
# program sees the new size.
kill -TSTP "$(e2e_pid)"
e2e_wait_for "Stopped"
e2e_resize 70 24
e2e_type "fg"; e2e_keys Enter
e2e_wait_for "This one has 70 columns and 24 rows."
e2e_resize 80 25
e2e_wait_for "Select option (1-7)"
e2e_keys 7
e2e_wait_for "e2e$"
e2e_expect_modes_restored
e2e_pass
