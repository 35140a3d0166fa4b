#!/usr/bin/env bash
# A folder the program may write in but not read (mode 0333): a save could
# rename its files into place but never sync the folder, so `velmora log`
# refuses before it changes anything, however often it is tried, and logs
# as usual once the folder can be read. Run as user nobody, since root
# passes every permission check (as the caller itself when it is no root).
source "$(dirname "$0")/lib.sh"
binary=$1

e2e_prepare
chmod 755 "$E2E_DIR"
# Where any user can run it from.
cp "$binary" "$E2E_DIR/velmora"
chmod 755 "$E2E_DIR/velmora"
as_user=()
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || skip "setpriv is missing"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

e2e_roster DRAGON January 1994 >"$E2E_DATA/DATA"
e2e_record 6 26 199.79 >"$E2E_DATA/DRAGON"
chmod 644 "$E2E_DATA/DATA" "$E2E_DATA/DRAGON"
cp -p "$E2E_DATA/DATA" "$E2E_DATA/DRAGON" "$E2E_DIR"

run_log() { (cd "$E2E_DATA" && "${as_user[@]}" "$E2E_DIR/velmora" log DRAGON 9 1:00 2>"$E2E_DIR/err" >"$E2E_DIR/out"); }

chmod 333 "$E2E_DATA"
for try in 1 2 3; do
  run_log
  e2e_expect_eq "$?" 1 "exit status of try $try in a folder of mode 0333"
  e2e_expect_eq "$(cat "$E2E_DIR/err")" "velmora: Permission denied" "the refusal of try $try"
  e2e_expect_eq "$(cat "$E2E_DIR/out")" "" "output of try $try"
done
chmod 755 "$E2E_DATA"
for file in DRAGON DATA; do
  cmp -s "$E2E_DATA/$file" "$E2E_DIR/$file" || e2e_fail "$file was changed by the refused logs"
done
e2e_expect_eq "$(ls -A "$E2E_DATA" | tr '\n' ' ')" ".velmora.lock DATA DRAGON " "the folder after the refusals"

chmod 777 "$E2E_DATA"
run_log
e2e_expect_eq "$?" 0 "exit status once the folder can be read"
e2e_expect_eq "$(cat "$E2E_DIR/out")" "DRAGON, day 9: 1:00 logged, on-line total 1:00" "the call logged"
e2e_pass
