#!/usr/bin/env bash
# `cmake --install` into a fresh prefix puts the program under bin/, its
# manual page under share/man/man1/ and the licence and changelogs under
# share/doc/velmora/; the page renders without warnings.
set -euo pipefail
source "$(dirname "$0")/deb_lib.sh"
build=$1
command -v man >/dev/null || skip "man is not installed (scripts/install-deps installs man-db)"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/velmora" ] || fail "no bin/velmora"
page="$prefix/share/man/man1/velmora.1.gz"
[ -f "$page" ] || fail "no share/man/man1/velmora.1.gz"
gzip -t "$page" || fail "the manual page is no gzip file"
for doc in copyright changelog.gz changelog.Debian.gz; do
  [ -f "$prefix/share/doc/velmora/$doc" ] || fail "no share/doc/velmora/$doc"
done
grep -q "^License: Expat" "$prefix/share/doc/velmora/copyright" || fail "the copyright file names no licence"
zcat "$prefix/share/doc/velmora/changelog.gz" | grep -q "^## $("$prefix/bin/velmora" --version | sed -n '1s/.* //p')" ||
  fail "the changelog has no entry for this version"
"$prefix/bin/velmora" --version | grep -q '^velmora (VELMORA) ' || fail "--version of the installed program"

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
for heading in NAME SYNOPSIS DESCRIPTION KEYS PRINTING COMMANDS FILES "EXIT STATUS"; do
  grep -q "^$heading\$" <<<"$text" || fail "the manual page has no $heading section"
done
for form in "velmora log NAME DAY MM:SS" "velmora chart NAME" "velmora list" "PRINTER.TXT" "Ctrl-P" \
    "UTF-8" ".velmora.lock"; do
  grep -qF "$form" <<<"$text" || fail "the manual page does not mention $form"
done
