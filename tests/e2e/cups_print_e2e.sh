#!/usr/bin/env bash
# A print run through a real CUPS: a cupsd of the test's own (its own
# configuration, spool and socket, in a mount namespace of its own so that
# the PDF printer's configuration in /etc/cups is the test's too) with a
# cups-pdf printer writing into a temporary folder, made the default
# destination in the program's HOME. The real program, in tmux, prints two
# charts (ALPHA, and CAFÉS, kept in PC text) with the real `lp`; the PDF
# that comes out has one page for the two charts, the program's title, and
# the charts' text.
#
# CUPS's text filter (texttopdf) writes no map from its glyphs to their
# characters, so pdftotext cannot read the letters back from the PDFs of
# this CUPS. The PDF is then checked against the charts' own text printed
# through the same printer: the same text (pdftotext -layout) and the same
# pixels. Where pdftotext can read the charts' text, it is compared with
# the charts directly.
#
# Needs root (for cupsd and the namespace); without root, cupsd, cups-pdf
# or pdftotext it reports SKIPPED (status 77).
source "$(dirname "$0")/lib.sh"
binary=$1
golden="$(dirname "$0")/golden/april_chart_print.txt"

[ "$(id -u)" -eq 0 ] || skip "the test's own cupsd is started as root"
for tool in cupsd lpadmin lpstat lp pdftotext pdfinfo pdftoppm unshare mount tmux; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/test installs it)"
done
backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -x "$backend" ] && [ -f "$ppd" ] && [ -d /etc/cups ] ||
  skip "cups-pdf is not installed (scripts/test installs printer-driver-cups-pdf)"

# The server's folders. Its filters run as the user lp: they must reach the
# spool and write the temporary folder.
cups=$(mktemp -d "${TMPDIR:-/tmp}/velmora-cups.XXXXXX")
chmod 755 "$cups"
mkdir "$cups"/{etc,spool,cache,state,tmp,log,pdf,pdf-spool}
chgrp lp "$cups/tmp" && chmod 1770 "$cups/tmp"
socket="$cups/cups.sock"
cupsd_pid=""
stop_cups() {
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
  fi
  rm -rf "$cups"
}
trap 'e2e_cleanup; stop_cups' EXIT

cat >"$cups/etc/cupsd.conf" <<CONF
LogLevel debug
Listen $socket
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$cups/etc/cups-files.conf" <<CONF
ServerRoot $cups/etc
RequestRoot $cups/spool
CacheDir $cups/cache
StateDir $cups/state
TempDir $cups/tmp
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
Printcap $cups/printcap
SystemGroup root
FileDevice No
CONF
# cups-pdf reads its configuration from /etc/cups alone: in the server's
# namespace that is the folder above.
cat >"$cups/etc/cups-pdf.conf" <<CONF
Out $cups/pdf
AnonDirName $cups/pdf
Spool $cups/pdf-spool
Log $cups/log
Grp root
CONF

unshare --mount --propagation private sh -c \
  'mount --bind "$1/etc" /etc/cups && exec cupsd -f -c "$1/etc/cupsd.conf" -s "$1/etc/cups-files.conf"' \
  cupsd "$cups" >"$cups/log/cupsd.out" 2>&1 &
cupsd_pid=$!
tries=200
until lpstat -h "$socket" -r 2>/dev/null | grep -q "is running"; do
  tries=$((tries - 1))
  if [ "$tries" -eq 0 ] || ! kill -0 "$cupsd_pid" 2>/dev/null; then
    skip "cupsd did not start here: $(tail -n 3 "$cups/log/cupsd.out" "$cups/log/error_log" 2>/dev/null | tr '\n' ' ')"
  fi
  sleep 0.05
done
lpadmin -h "$socket" -p velmora-pdf -E -v cups-pdf:/ -P "$ppd" 2>/dev/null ||
  e2e_fail "the PDF printer could not be set up: $(tail -n 5 "$cups/log/error_log")"

# Waits until the printer has nothing left to do and a new PDF is there;
# prints its path.
wait_for_pdf() {
  local before=$1 tries=1200 pdf
  while :; do
    pdf=$(comm -13 <(printf '%s\n' "$before") <(ls "$cups/pdf"/*.pdf 2>/dev/null) | head -n1)
    if [ -n "$pdf" ] && [ -z "$(lpstat -h "$socket" -o velmora-pdf 2>/dev/null)" ]; then
      echo "$pdf"
      return
    fi
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || e2e_fail "no PDF within 60 s: $(grep '^E' "$cups/log/error_log" | tail -n 5)"
    sleep 0.05
  done
}
pdfs() { ls "$cups/pdf"/*.pdf 2>/dev/null; }

# What the spooler must be given: the two charts, without the form feed
# that ends the print run.
expected="$cups/expected.txt"
{ sed 's/$/\r/' "$golden"; sed 's/ALPHA/CAFÉS/; s/$/\r/' "$golden"; } >"$expected"
before=$(pdfs)
lp -h "$socket" -d velmora-pdf -t "the charts" <"$expected" >/dev/null
reference=$(wait_for_pdf "$before")

# The program's run, as in the print run test: April 1993, two boards.
e2e_prepare
e2e_roster ALPHA $'CAF\x90S' April 1993 >"$E2E_DATA/DATA"
e2e_record 6 39 199.79 30 >"$E2E_DATA/ALPHA"
e2e_record 6 39 199.79 30 >"$E2E_DATA/"$'CAF\x90S'
# The program's HOME makes the test's server and printer the default.
mkdir "$E2E_DIR/.cups"
echo "ServerName $socket" >"$E2E_DIR/.cups/client.conf"
echo "Default velmora-pdf" >"$E2E_DIR/.cups/lpoptions"
ln -s "$(command -v lp)" "$E2E_DIR/bin/lp"
e2e_launch "$binary" 80 25 tmux-256color

print_chart() {
  local key=$1
  e2e_wait_for "Select desired Board."
  e2e_keys "$key"
  e2e_wait_for "then press any key."
  e2e_print_screen "board $key"
  e2e_keys Space
  e2e_wait_for "Any more? (Y/N)"
}

before=$(pdfs)
e2e_wait_for "Select option (1-7)"
e2e_keys 6
e2e_wait_for "Do you want to print April's record(s)? (Y/N)"
e2e_keys Y
print_chart 1
e2e_keys Y
print_chart 2
e2e_keys N
e2e_wait_for "Select option (1-7)"
e2e_keys 7
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit status"
printed=$(wait_for_pdf "$before")

pages() { pdfinfo "$1" 2>/dev/null | sed -n 's/^Pages: *//p'; }
e2e_expect_eq "$(pages "$reference")" 1 "pages of the two charts printed with lp"
e2e_expect_eq "$(pages "$printed")" 1 "pages of the print run"
title=$(pdfinfo "$printed" 2>/dev/null | sed -n 's/^Title: *//p')
[[ $title == *"VELMORA: April 1993"* ]] || e2e_fail "the job's title: '$title'"

# The text as pdftotext lays it out, without trailing blanks, blank lines
# and page breaks.
layout() { pdftotext -layout "$1" - 2>/dev/null | tr -d '\f' | sed 's/ *$//' | grep -v '^$'; }
text=$(layout "$printed")
if layout "$reference" | grep -qF "Be sure your printer is ON"; then
  e2e_expect_eq "$text" "$(tr -d '\r' <"$expected" | sed 's/ *$//' | grep -v '^$')" "the PDF's text"
else
  echo "pdftotext cannot read the letters of this CUPS's text PDFs: compared with the charts printed by lp"
  e2e_expect_eq "$text" "$(layout "$reference")" "the PDF's text"
fi
pdftoppm -r 50 -gray "$reference" "$cups/reference" 2>/dev/null
pdftoppm -r 50 -gray "$printed" "$cups/printed" 2>/dev/null
cmp -s "$cups/reference-1.pgm" "$cups/printed-1.pgm" || e2e_fail "the page does not look like the two charts"
echo "PDF: $(basename "$printed"), $(pages "$printed") page, title '$title'"
echo "pdftotext -layout, first lines:"
head -n 5 <<<"$text"
e2e_pass
