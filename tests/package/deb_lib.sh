# What the package tests share: a failure that ends the test, a test that
# cannot run here, and the package built by `cpack` from a build folder
# into a fresh folder.
#
#   source deb_lib.sh; deb=$(build_deb "$build" "$out")

fail() { echo "FAIL: $*" >&2; exit 1; }

# Says why the test cannot run here and ends with the status CTest counts
# as skipped (SKIP_RETURN_CODE in tests/CMakeLists.txt).
skip() {
  echo "SKIPPED: $*"
  exit 77
}

# build_deb BUILD OUT: the .deb's path.
build_deb() {
  local build=$1 out=$2
  cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; fail "cpack"; }
  local debs=("$out"/velmora_*.deb)
  [ -f "${debs[0]}" ] || fail "no velmora_*.deb in $(ls "$out")"
  echo "${debs[0]}"
}
