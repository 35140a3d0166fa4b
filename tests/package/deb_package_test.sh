#!/usr/bin/env bash
# `cpack` builds a Debian package that holds the program and its manual
# page, depends on the ncurses runtime when it links it, and whose program
# runs once unpacked.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; fail "cpack"; }
debs=("$out"/velmora_*.deb)
[ -f "${debs[0]}" ] || fail "no velmora_*.deb in $(ls "$out")"
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/velmora ./usr/share/man/man1/velmora.1.gz; do
  grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done
[ "$(dpkg-deb -f "$deb" Package)" = velmora ] || fail "package name"
dpkg-deb -x "$deb" "$out/root"
# The static build (the default) links no shared library and needs none; a
# dynamic one (VELMORA_STATIC=OFF) depends on the runtimes it links.
if readelf -d "$out/root/usr/bin/velmora" | grep -q '(NEEDED)'; then
  depends=$(dpkg-deb -f "$deb" Depends)
  grep -q 'libncursesw6' <<<"$depends" || fail "no dependency on the ncurses runtime: $depends"
  grep -q 'libc6' <<<"$depends" || fail "no dependency on the C library: $depends"
fi
"$out/root/usr/bin/velmora" --version | grep -q '^velmora (VELMORA) ' || fail "the unpacked program"
