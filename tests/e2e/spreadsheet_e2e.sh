#!/usr/bin/env bash
# The CSV export opened by a spreadsheet program (LibreOffice, or Gnumeric's
# ssconvert): through a workbook and back, every board, date and figure in
# seconds is the same. (The MM:SS texts are for reading: a spreadsheet
# takes them for hours and minutes of a clock.) Skipped where no
# spreadsheet program is installed; scripts/install-deps installs none.
source "$(dirname "$0")/lib.sh"
binary=$1
python=$(command -v python3) || skip "python3 is not installed (scripts/install-deps installs it)"
if command -v libreoffice >/dev/null; then
  spreadsheet=libreoffice
elif command -v ssconvert >/dev/null; then
  spreadsheet=ssconvert
else
  skip "no spreadsheet program (libreoffice, ssconvert) to open the CSV"
fi

run() { (cd "$E2E_DATA" && "$binary" "$@" </dev/null 2>"$E2E_DIR/err"); }

e2e_prepare
e2e_roster DRAGON KNIGHT January 1994 >"$E2E_DATA/DATA"
e2e_record 6 26 199.79 >"$E2E_DATA/DRAGON"
e2e_record 29 2 900 >"$E2E_DATA/KNIGHT"
for call in "DRAGON 1 25:40" "DRAGON 2 10:35" "DRAGON 4 8:05" "DRAGON 7 31:00" "DRAGON 12 18:45" \
            "DRAGON 16 22:10" "DRAGON 20 5:00" "DRAGON 27 40:30" "KNIGHT 3 45:00" "KNIGHT 18 12:12"; do
  run log $call >/dev/null || e2e_fail "log $call: $(cat "$E2E_DIR/err")"
done
run export --format csv >"$E2E_DIR/january.csv" || e2e_fail "export: $(cat "$E2E_DIR/err")"

case $spreadsheet in
  libreoffice)
    profile="-env:UserInstallation=file://$E2E_DIR/office"
    (cd "$E2E_DIR" && HOME="$E2E_DIR" libreoffice "$profile" --headless --infilter=CSV:44,34,76,1 \
      --convert-to xlsx january.csv && HOME="$E2E_DIR" libreoffice "$profile" --headless \
      --convert-to "csv:Text - txt - csv (StarCalc):44,34,76,1" --outdir back january.xlsx) >/dev/null 2>&1
    ;;
  ssconvert)
    mkdir -p "$E2E_DIR/back"
    ssconvert "$E2E_DIR/january.csv" "$E2E_DIR/january.xlsx" >/dev/null 2>&1 &&
      ssconvert "$E2E_DIR/january.xlsx" "$E2E_DIR/back/january.csv" >/dev/null 2>&1
    ;;
esac || e2e_fail "$spreadsheet could not open the CSV"

"$python" - "$E2E_DIR/january.csv" "$E2E_DIR/back/january.csv" <<'PY' || e2e_fail "the CSV through a spreadsheet"
import csv, sys
ours, back = (list(csv.DictReader(open(p, newline="", encoding="utf-8"))) for p in sys.argv[1:3])
assert len(back) == len(ours) == 62, len(back)
assert sum(int(r["online_seconds"]) for r in ours) == 9705 + 3432, "the calls logged"
for a, b in zip(ours, back):
    for key in a:
        if key == "board" or key == "date" or key.endswith("_seconds"):
            assert a[key] == b[key], (key, a[key], b[key])
        elif key == "monthly_budget_minutes":
            assert float(a[key]) == float(b[key]), (key, a[key], b[key])
print("spreadsheet: %d rows through a workbook and back" % len(back))
PY
e2e_pass
