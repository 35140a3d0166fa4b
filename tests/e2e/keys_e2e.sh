#!/usr/bin/env bash
# Keys at the menu's option prompt as a real terminal sends them: keys
# without a character, Escape, Ctrl-C, Ctrl-S and Ctrl-Q reach the program
# as keys (and are ignored there) instead of stopping it or the output; a
# character outside the PC set is refused with the beep. Escape comes at
# once, not after the terminal library's second of doubt.
source "$(dirname "$0")/lib.sh"
binary=$1

bell() { e2e_tmux display-message -p -t e2e '#{window_bell_flag}'; }

e2e_start "$binary" 80 25 xterm-256color
e2e_wait_for "Select option (1-7)"
menu=$(e2e_screen)

for key in Escape F1 F12 Up Left PageDown Home Delete BSpace Tab Enter C-c C-s C-q C-z x 0 8 9; do
  e2e_keys "$key"
done
e2e_type "é"
sleep 0.3
e2e_expect_eq "$(bell)" 0 "a bell before anything was refused"
e2e_type "€"
tries=100
until [ "$(bell)" = 1 ] || [ $((tries -= 1)) -eq 0 ]; do sleep 0.05; done
e2e_expect_eq "$(bell)" 1 "the beep for a character outside the PC set"
e2e_expect_eq "$(e2e_screen)" "$menu" "the menu after keys it ignores"
[ -e "$E2E_DIR/status" ] && e2e_fail "the program ended on a key it should ignore"

# Option 3 with no BBS set up waits for any key under its notice.
e2e_keys 3
e2e_wait_for "To continue, press any key."
start=$(date +%s%N)
e2e_keys Escape
e2e_wait_gone "To continue, press any key."
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$elapsed_ms" -lt 700 ] || e2e_fail "Escape took ${elapsed_ms} ms to arrive"

e2e_keys 7
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status"
e2e_expect_terminal_restored
e2e_pass
