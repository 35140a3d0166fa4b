#!/usr/bin/env bash
# After every resize back to a usable size the terminal shows the screen
# exactly, every cell of it, however the terminal kept, moved or filled its
# cells meanwhile: tmux keeps the cut-off cells of a narrowed row and pushes
# the top rows of a lowered window into its history, and a grown window's
# new cells hold the terminal's own blank. Each screen is compared, cell by
# cell with its colours, with the same screen in a terminal of 80x25 that
# was never resized.
source "$(dirname "$0")/lib.sh"
binary=$1

# The menu, the instructions page, and after a BBS is set up, the board
# list and the chart with a day being typed; each screen's cells go to a
# file of its name in the folder given.
walk_screens() {
  local into=$1
  e2e_wait_for "Select option (1-7)"
  e2e_cells >"$into/menu"
  e2e_keys 1
  e2e_wait_for "To continue, press any key."
  e2e_cells >"$into/instructions"
  e2e_keys Space
  e2e_wait_for "Example: January,1993"
  e2e_type "J,1994"; e2e_keys Enter
  local line
  for line in ALPHA 10 0 3 0; do
    e2e_type "$line"; e2e_keys Enter
  done
  e2e_wait_for "(R,N, or C)"
  e2e_keys C
  e2e_wait_for "Select option (1-7)"
  e2e_keys 3
  e2e_wait_for "Select desired Board."
  e2e_cells >"$into/board_list"
  e2e_keys 1
  e2e_wait_for "When done, type 'end'."
  e2e_type 1
  e2e_wait_for "Enter day of the month? 1"
  e2e_cells >"$into/chart"
}

reference=$(mktemp -d "${TMPDIR:-/tmp}/velmora-resize.XXXXXX")
trap 'e2e_cleanup; rm -rf "$reference"' EXIT
mkdir "$reference/fresh" "$reference/grown"

e2e_start "$binary" 80 25 tmux-256color
walk_screens "$reference/fresh"
e2e_cleanup

# Started too small and grown: the cells the window gained are drawn too.
e2e_start "$binary" 70 20 tmux-256color
e2e_wait_for "This one has 70 columns and 20 rows."
e2e_resize 80 25
walk_screens "$reference/grown"
for screen in menu instructions board_list chart; do
  e2e_expect_same_cells "$reference/grown/$screen" "$reference/fresh/$screen" "$screen after growing from 70x20"
done

# The chart with a day being typed, lowered and narrowed to the notice and
# back; then made larger than the screen and back.
e2e_resize 60 20
e2e_wait_for "This one has 60 columns and 20 rows."
e2e_expect_eq "$(e2e_screen)" "VELMORA needs a terminal of at least 80 columns and 24 rows.
This one has 60 columns and 20 rows.
Make it larger to go on." "the notice, alone on the screen"
e2e_resize 80 25
e2e_wait_gone "Make it larger to go on."
e2e_expect_eq "$(e2e_row 10 | cut -c1-3)" "  6" "day label 6"
e2e_expect_eq "$(e2e_row 1 | sed 's/ *$//' | tail -c 14)" "January, 1994" "the heading"
e2e_expect_same_cells <(e2e_cells) "$reference/fresh/chart" "the chart back at 80x25"

e2e_resize 100 30
e2e_wait_for "Enter day of the month? 1"
e2e_resize 80 25
e2e_wait_same_cells "$reference/fresh/chart" "the chart after 100x30"

# Typing goes on where it was.
e2e_keys BSpace
e2e_type 2; e2e_keys Enter
e2e_wait_for "Enter log-on time (mm,ss)?"
e2e_pass
