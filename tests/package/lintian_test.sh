#!/usr/bin/env bash
# The Debian package as lintian judges it, pedantic and informational tags
# shown: no error and no warning. The package is what a release build
# makes; a sanitizer build is no such build, and skips (status 77).
set -euo pipefail
source "$(dirname "$0")/deb_lib.sh"
build=$1
if grep -q '^VELMORA_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  skip "a sanitizer build is not what the package is built from"
fi
command -v lintian >/dev/null || skip "lintian is not installed (scripts/test installs it)"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
deb=$(build_deb "$build" "$out")

lintian --pedantic --display-info --fail-on none "$deb" >"$out/tags" 2>"$out/lintian.log" ||
  { cat "$out/lintian.log" >&2; fail "lintian did not run"; }
cat "$out/tags"
! grep -qE '^[EW]: ' "$out/tags" || fail "lintian reports errors or warnings"
echo "PASS: $(basename "$0")"
