#!/usr/bin/env bash
# The PC look in a real xterm, under a virtual X server, seen in
# screenshots: the title's brown is the PC's #AA5500 with direct colour
# (TERM=xterm-direct; xterm passes no COLORTERM on) and the 256-colour
# entry nearest it, #AF5F00, with 256 colours, never xterm's olive yellow
# (#CDCD00); and an xterm started
# at 70x20 and grown to 80x25 shows the menu in its own colours in every
# cell, the added ones too (black on white, xterm's default).
source "$(dirname "$0")/lib.sh"
binary=$1

for tool in Xvfb xterm import python3 xdotool; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/velmora-xterm.XXXXXX")
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$dir"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
pids+=($!)
for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
[ -s "$dir/display" ] || skip "Xvfb cannot start: $(tail -1 "$dir/xvfb.log")"
display=":$(cat "$dir/display")"

# start_xterm GEOMETRY TERM: the program in a fresh data folder in an
# xterm at the top-left of the screen; its pid in $xterm_pid.
start_xterm() {
  local geometry=$1 term=$2
  local data="$dir/data.$RANDOM"
  mkdir "$data"
  env -i DISPLAY="$display" HOME="$dir" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    xterm -geometry "$geometry+0+0" -fg black -bg white -tn "$term" \
    -e /bin/sh -c "cd '$data' && exec '$binary'" 2>>"$dir/xterm.log" &
  xterm_pid=$!
  pids+=("$xterm_pid")
}

# How many pixels of the screen have each colour named (rrggbb): of the
# part that holds an 80x25 xterm, or of the part CROP_AREA names.
count_pixels() {
  import -display "$display" -window root -depth 8 -crop "${CROP_AREA:-500x340+0+0}" ppm:- 2>/dev/null | python3 -c '
import sys
data = sys.stdin.buffer.read()
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace(): at += 1
    if data[at:at + 1] == b"#":
        at = data.index(b"\n", at)
        continue
    end = at
    while not data[end:end + 1].isspace(): end += 1
    fields.append(data[at:end]); at = end
pixels = data[at + 1:]
counts = {}
for i in range(0, len(pixels), 3):
    key = pixels[i:i + 3]
    counts[key] = counts.get(key, 0) + 1
print(" ".join(str(counts.get(bytes.fromhex(c), 0)) for c in sys.argv[1:]))
' "$@"
}

# Waits until the screen holds at least MIN pixels of COLOUR; prints the
# count of each colour then.
wait_for_pixels() {
  local min=$1; shift
  local counts
  for _ in $(seq 50); do
    counts=$(count_pixels "$@")
    [ "${counts%% *}" -ge "$min" ] && { echo "$counts"; return 0; }
    kill -0 "$xterm_pid" 2>/dev/null || e2e_fail "xterm ended: $(tail -3 "$dir/xterm.log")"
    sleep 0.2
  done
  echo "$counts"
  return 1
}

# The title's brown field fills most of its 25 rows: in xterm's default
# font of 6x13 pixels a cell, 80x25 cells are 156,000 pixels.
check_brown() {
  local brown=$1 what=$2 term=$3
  start_xterm 80x25 "$term"
  local counts
  counts=$(wait_for_pixels 60000 "$brown" cdcd00) ||
    e2e_fail "$what: no brown #$brown title appeared (pixels of #$brown and of #cdcd00: $counts)"
  [ "${counts#* }" -eq 0 ] || e2e_fail "$what: ${counts#* } pixels of xterm's olive yellow on the title"
  # Row 25, which the title leaves as it is, in xterm's own white: xterm
  # erases in the colours set (back-colour erase), and no brown reaches it.
  read -r white brown_below <<<"$(CROP_AREA=480x11+2+316 count_pixels ffffff "$brown")"
  [ "$brown_below" -eq 0 ] && [ "$white" -gt 5000 ] ||
    e2e_fail "$what: row 25 has $brown_below brown pixels and $white white ones"
  kill "$xterm_pid"
}

start_xterm 80x25 xterm-256color
sleep 0.5
kill -0 "$xterm_pid" 2>/dev/null || skip "xterm cannot start: $(tail -1 "$dir/xterm.log")"
kill "$xterm_pid"

check_brown af5f00 "256 colours" xterm-256color
check_brown aa5500 "direct colour" xterm-direct

# Grown at the menu: every cell in xterm's own white, the text black.
start_xterm 70x20 xterm-256color
sleep 5  # the title's pause goes by while the window is too small
window=$(env DISPLAY="$display" xdotool search --sync --pid "$xterm_pid" | head -1)
[ -n "$window" ] || e2e_fail "the xterm window was not found"
env DISPLAY="$display" xdotool windowsize --usehints "$window" 80 25
# 80x25 cells of 6x13 pixels; the menu's text is a few hundred of them.
# The window is grown before the program draws it again: what it draws in
# the second after must keep every cell white.
counts=$(wait_for_pixels 140000 ffffff 000000) ||
  e2e_fail "the grown menu has ${counts% *} white pixels and ${counts#* } black ones"
for _ in {1..5}; do
  sleep 0.2
  read -r white black <<<"$(count_pixels ffffff 000000)"
  [ "$white" -ge 140000 ] || e2e_fail "the grown menu has $white white pixels and $black black ones"
done
kill "$xterm_pid"
e2e_pass
