#!/usr/bin/env bash
# `cpack` builds a Debian package that holds the program, its manual page,
# its bash completion, its copyright file and changelogs; that depends on
# the libraries the program links and suggests the spooler's client; and
# whose program runs once unpacked.
set -euo pipefail
source "$(dirname "$0")/deb_lib.sh"
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
deb=$(build_deb "$build" "$out")

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/velmora ./usr/share/man/man1/velmora.1.gz \
    ./usr/share/bash-completion/completions/velmora ./usr/share/doc/velmora/copyright \
    ./usr/share/doc/velmora/changelog.Debian.gz ./usr/share/doc/velmora/changelog.gz; do
  grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done
[ "$(dpkg-deb -f "$deb" Package)" = velmora ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Suggests)" = cups-client ] || fail "Suggests: $(dpkg-deb -f "$deb" Suggests)"
dpkg-deb -x "$deb" "$out/root"
# The package's program is linked dynamically and depends on what it links.
readelf -d "$out/root/usr/bin/velmora" | grep -q '(NEEDED)' || fail "the packaged program is not dynamic"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libncursesw6 libtinfo6 libstdc++6 libc6; do
  grep -q "$library" <<<"$depends" || fail "no dependency on $library: $depends"
done
"$out/root/usr/bin/velmora" --version | grep -q '^velmora (VELMORA) ' || fail "the unpacked program"
