#!/usr/bin/env bash
# A data folder on a disk that is really full (a tiny tmpfs, filled up):
# the end of logging, a set-up and a new month each fail with "Disk full"
# and leave every file as it was; once the terminal is given back the user
# is told what was not done, and the calls of the chart are printed as
# velmora log commands that, run once there is room, log them after all.
# Needs the right to mount a file system (root); skipped elsewhere.
source "$(dirname "$0")/lib.sh"
binary=$1

e2e_prepare
mount -t tmpfs -o size=64k tmpfs "$E2E_DATA" 2>/dev/null || skip "cannot mount a tmpfs here (needs root)"
full_disk_cleanup() {
  e2e_tmux kill-server 2>/dev/null
  sleep 0.2
  umount "$E2E_DATA" 2>/dev/null || umount -l "$E2E_DATA"
  e2e_cleanup
}
trap full_disk_cleanup EXIT

# CAFÉ in PC bytes in DATA; its record file named in UTF-8.
e2e_roster ALPHA $'CAF\x90' January 1994 >"$E2E_DATA/DATA"
e2e_record 6 26 199.79 >"$E2E_DATA/ALPHA"
e2e_record 6 26 199.79 >"$E2E_DATA/CAFÉ"
# Every page of the disk taken.
dd if=/dev/zero of="$E2E_DATA/filler" bs=1024 2>/dev/null
[ "$(df --output=avail "$E2E_DATA" | tail -1 | tr -d ' ')" = 0 ] || e2e_fail "the disk is not full"

# Every file but the lock's, which the first start makes.
folder_state() {
  (cd "$E2E_DATA" && for f in $(ls -A | grep -vxF .velmora.lock | sort); do printf '%s %s\n' "$f" "$(md5sum <"$f")"; done)
}
before=$(folder_state)

# The program again, on a cleared screen so that what it prints after it
# ends stands alone.
restart() {
  e2e_keys clear Enter
  e2e_restart
}

# The report, its key, and the terminal given back with the shell's prompt.
expect_disk_full_report() {
  e2e_wait_for "Disk full in module VELMORA  at address "
  e2e_dismiss_report
  e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status after $1"
  e2e_expect_terminal_restored
  e2e_wait_for 'e2e$'
  e2e_expect_eq "$(folder_state)" "$before" "the files after $1"
}

expect_line() {
  e2e_screen | grep -qxF -- "$1" || e2e_fail "the shell does not show '$1'"
}

# The chart of CAFÉ: two calls, then "end".
e2e_launch "$binary" 80 25 tmux-256color
e2e_wait_for "Budget Your BBS"
e2e_keys x
e2e_wait_for "Select option (1-7)"
e2e_keys 3
e2e_wait_for "Select desired Board."
e2e_keys 2
e2e_wait_for "Enter day of the month"
e2e_type 1; e2e_keys Enter
e2e_wait_for "Enter log-on time (mm,ss)"
e2e_type "25,40"; e2e_keys Enter
e2e_wait_for "Enter day of the month?"
e2e_type 2; e2e_keys Enter
e2e_wait_for "Enter log-on time (mm,ss)"
e2e_type "5,5"; e2e_keys Enter
e2e_wait_for "Enter day of the month?"
e2e_type end; e2e_keys Enter
expect_disk_full_report "the end of logging"
expect_line "velmora: the calls logged for CAFÉ were not saved: Disk full"
expect_line "velmora log 'CAFÉ' 1 25:40"
expect_line "velmora log 'CAFÉ' 2 5:05"
commands=$(e2e_screen | grep '^velmora log ')

# A set-up continued on the full disk.
restart
e2e_set_up_bbs DELTA
expect_disk_full_report "a set-up"
expect_line "velmora: the BBS DELTA was not set up: Disk full"

# A new month on the full disk: the outgoing month cannot be kept in
# history/, so the roll-over does not start, and says so.
restart
e2e_wait_for "Select option (1-7)"
e2e_keys 6
e2e_wait_for "(Y/N)"
e2e_keys N
e2e_wait_for "cannot be written (Disk full)."
e2e_wait_for "The new month has not been started; no file was changed."
e2e_keys x
e2e_wait_for "Select option (1-7)"
e2e_keys 7
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status after a new month"
e2e_expect_eq "$(folder_state)" "$before" "the files after a new month"

# Room again: the commands as printed log the calls.
rm "$E2E_DATA/filler"
velmora() { "$binary" "$@"; }
(cd "$E2E_DATA" && eval "$commands") >/dev/null || e2e_fail "the printed commands did not run: $commands"
listed=$(cd "$E2E_DATA" && "$binary" list | grep '^CAFÉ')
[ "$(awk '{ print $4 }' <<<"$listed")" = "30:45" ] || e2e_fail "CAFÉ after the printed commands: $listed"
e2e_pass
