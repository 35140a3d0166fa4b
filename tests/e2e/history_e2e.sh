#!/usr/bin/env bash
# Months kept, exported and drawn, on the real binary: a folder set up and
# logged through the screens and the command line is taken through two
# roll-overs of "Start new month". It then keeps two months; `list` and
# `chart` of each with --month show what they showed before its roll-over;
# its CSV export has a row per board and day for Python's csv module (a
# spreadsheet program opens it in spreadsheet_e2e.sh), its JSON export is
# one document for Python and jq; and its plot, rendered by rsvg-convert,
# shows the export's figures where its axes put them.
source "$(dirname "$0")/lib.sh"
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
python=$(command -v python3) || skip "python3 is not installed (scripts/install-deps installs it)"
command -v jq >/dev/null || skip "jq is not installed (scripts/install-deps installs it)"
command -v rsvg-convert >/dev/null || skip "rsvg-convert is not installed (scripts/install-deps installs librsvg2-bin)"

run() { (cd "$E2E_DATA" && "$binary" "$@" </dev/null 2>"$E2E_DIR/err"); }

# The program started again from the shell of the terminal.
relaunch() {
  rm -f "$E2E_DIR/status" "$E2E_DIR/pid"
  e2e_type ". '$E2E_DIR/run.sh'"; e2e_keys Enter
  e2e_wait_file "$E2E_DIR/pid"
}

# "Start new month" from the menu, without printing; waits for the new month.
roll_over() {
  local next=$1
  relaunch
  e2e_wait_for "Select option (1-7)"
  e2e_keys 6
  e2e_wait_for "record(s)? (Y/N)"
  e2e_keys N
  e2e_wait_until "the month did not become $next" grep -q "^$next" "$E2E_DATA/DATA"
  e2e_wait_for "Select option (1-7)"
  e2e_keys 7
  e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status after the roll-over to $next"
}

e2e_start "$binary" 80 25 tmux-256color
e2e_set_up_bbs DRAGON
e2e_set_up_bbs KNIGHT 30 0 2 0
e2e_wait_for "Select option (1-7)"
e2e_keys 7
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status of the set-up"

e2e_expect_eq "$(run history; echo "status $?")" "status 1" "history before any roll-over"
e2e_expect_eq "$(cat "$E2E_DIR/err")" \
  'velmora: no month is kept in this folder ("Start new month" keeps each month it closes in history/)' "its message"

# January: calls logged from the command line; what the commands show of it.
for call in "DRAGON 1 25:40" "DRAGON 2 10:35" "DRAGON 4 8:05" "DRAGON 7 31:00" "DRAGON 12 18:45" \
            "DRAGON 16 22:10" "DRAGON 20 5:00" "DRAGON 27 40:30" "KNIGHT 3 45:00" "KNIGHT 18 12:12"; do
  run log $call >/dev/null || e2e_fail "log $call: $(cat "$E2E_DIR/err")"
done
run list >"$E2E_DIR/january.list"
run chart DRAGON >"$E2E_DIR/january.dragon"
run chart KNIGHT >"$E2E_DIR/january.knight"
roll_over February

run log DRAGON 5 12:00 >/dev/null || e2e_fail "log in February: $(cat "$E2E_DIR/err")"
run list >"$E2E_DIR/february.list"
run chart DRAGON >"$E2E_DIR/february.dragon"
roll_over March

# Two months kept, each as it stood.
e2e_expect_eq "$(ls "$E2E_DATA/history" | tr '\n' ' ')" "1994-01 1994-02 " "the kept months"
e2e_expect_eq "$(ls "$E2E_DATA/history/1994-01" | tr '\n' ' ')" "DATA DRAGON KNIGHT " "the files of January"
e2e_expect_eq "$(run list --month 1994-01)" "$(cat "$E2E_DIR/january.list")" "list of January"
e2e_expect_eq "$(run chart DRAGON --month 1994-01)" "$(cat "$E2E_DIR/january.dragon")" "DRAGON's chart of January"
e2e_expect_eq "$(run chart KNIGHT --month=1994-01)" "$(cat "$E2E_DIR/january.knight")" "KNIGHT's chart of January"
e2e_expect_eq "$(run list --month 1994-02)" "$(cat "$E2E_DIR/february.list")" "list of February"
e2e_expect_eq "$(run chart DRAGON --month 1994-02)" "$(cat "$E2E_DIR/february.dragon")" "DRAGON's chart of February"
e2e_expect_eq "$(run list | head -1)" "March, 1994" "the current month"
e2e_expect_eq "$(run history)" "$(printf '%s\n' \
  '1994-01    January, 1994     DRAGON 161:45   KNIGHT 57:12' \
  '1994-02    February, 1994    DRAGON 12:00   KNIGHT 0:00')" "history"

# The export of January: one row per board and day for Python's csv module.
run export --month 1994-01 --format csv >"$E2E_DIR/january.csv" || e2e_fail "export: $(cat "$E2E_DIR/err")"
"$python" - "$E2E_DIR/january.csv" "$E2E_DIR/january.list" <<'PY' || e2e_fail "the CSV export"
import csv, sys
raw = open(sys.argv[1], "rb").read()
assert raw.count(b"\r\n") == raw.count(b"\n") == 1 + 2 * 31, "CR LF record ends"
rows = list(csv.DictReader(open(sys.argv[1], newline="", encoding="utf-8")))
assert len(rows) == 2 * 31, len(rows)
assert [r["board"] for r in rows] == ["DRAGON"] * 31 + ["KNIGHT"] * 31
assert [r["date"] for r in rows[:31]] == ["1994-01-%02d" % d for d in range(1, 32)]
for r in rows:
    for t in ("daily_budget", "cumulative_budget", "online", "online_total"):
        m, s = r[t].split(":")
        assert int(r[t + "_seconds"]) == int(m) * 60 + int(s), (r["date"], t)
list_lines = open(sys.argv[2]).read().splitlines()
for board in ("DRAGON", "KNIGHT"):
    logged = sum(int(r["online_seconds"]) for r in rows if r["board"] == board)
    total = next(l.split()[3] for l in list_lines if l.startswith(board + " "))  # the on-line column
    m, s = total.split(":")
    assert logged == int(m) * 60 + int(s), (board, logged, total)
    assert max(int(r["online_total_seconds"]) for r in rows if r["board"] == board) == logged
print("CSV: %d rows, the on-line time of each board adds up to its total in the list" % len(rows))
PY

# The JSON export: one document, for Python and jq.
run export --month 1994-01 --format json >"$E2E_DIR/january.json" || e2e_fail "export: $(cat "$E2E_DIR/err")"
"$python" - "$E2E_DIR/january.json" "$E2E_DIR/january.csv" <<'PY' || e2e_fail "the JSON export"
import csv, json, sys
doc = json.load(open(sys.argv[1], encoding="utf-8"))
assert (doc["month"], doc["year"], doc["kept"], doc["days"]) == ("January", "1994", "1994-01", 31), doc["kept"]
rows = list(csv.DictReader(open(sys.argv[2], newline="", encoding="utf-8")))
flat = [dict(board=b["board"], monthly_budget_minutes=b["monthly_budget_minutes"], **d) for b in doc["boards"] for d in b["days"]]
assert len(flat) == len(rows)
for j, c in zip(flat, rows):
    for key, value in c.items():
        assert str(j[key]) == value or float(j[key]) == float(value), (key, j[key], value)
print("JSON: the same %d rows as the CSV" % len(flat))
PY
e2e_expect_eq "$(jq -r '.boards[] | "\(.board) \(.days | length) \([.days[].online_seconds] | add)"' "$E2E_DIR/january.json" | tr '\n' ' ')" \
  "DRAGON 31 9705 KNIGHT 31 3432 " "jq over the JSON"

# The plot of January, rendered, shows the export's figures.
run plot DRAGON --month 1994-01 -o "$E2E_DIR/january.svg" || e2e_fail "plot: $(cat "$E2E_DIR/err")"
e2e_expect_eq "$(run plot DRAGON --month 1994-01)" "$(cat "$E2E_DIR/january.svg")" "the plot on the output and in the file"
rsvg-convert "$E2E_DIR/january.svg" -o "$E2E_DIR/january.png" || e2e_fail "rsvg-convert could not render the plot"
"$python" "$here/plot_check.py" "$E2E_DIR/january.svg" "$E2E_DIR/january.png" "$E2E_DIR/january.json" DRAGON ||
  e2e_fail "the rendered plot"
e2e_pass
