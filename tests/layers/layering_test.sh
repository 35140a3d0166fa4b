#!/usr/bin/env bash
# The build refuses a file that reaches up to a layer above its own: each
# library compiles with an include path that holds only the folders it may
# use. For every layer this compiles a one-line file that includes a header
# of each other layer with that library's own include path, and expects it
# to build exactly when the layer may use the other. No file of src/ may
# step around the rule with a relative include.
#
#   layering_test.sh COMPILER VIEWS_FOLDER SOURCE_FOLDER
set -euo pipefail
compiler=$1
views=$2
source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A may_use=(
  [console]="console"
  [model]="console model"
  [store]="console model store"
  [terminal]="console terminal"
  [screens]="console model store screens"
  [cli]="console model store screens cli"
  [app]="console model store terminal screens cli app"
)
# One header of each layer that includes only what its own layer may.
declare -A header=(
  [console]=console/screen.h
  [model]=model/roster.h
  [store]=store/data_folder.h
  [terminal]=terminal/key_decoder.h
  [screens]=screens/session.h
  [cli]=cli/commands.h
  [app]=app/command_line.h
)

failures=0
checked=0
for layer in "${!may_use[@]}"; do
  for other in "${!header[@]}"; do
    probe="$work/${layer}_uses_${other}.cpp"
    echo "#include \"${header[$other]}\"" >"$probe"
    allowed=no
    [[ " ${may_use[$layer]} " == *" $other "* ]] && allowed=yes
    if "$compiler" -std=c++20 -fsyntax-only -I "$views/$layer" "$probe" 2>"$probe.log"; then
      built=yes
    else
      built=no
    fi
    checked=$((checked + 1))
    if [ "$built" != "$allowed" ]; then
      echo "FAIL: $layer including ${header[$other]}: built=$built, allowed=$allowed" >&2
      cat "$probe.log" >&2
      failures=$((failures + 1))
    elif [ "$built" = no ] && ! grep -q "No such file" "$probe.log"; then
      echo "FAIL: $layer including ${header[$other]} failed for another reason:" >&2
      cat "$probe.log" >&2
      failures=$((failures + 1))
    fi
  done
done

if grep -rnE '#include "\.\.?/' "$source/src"; then
  echo "FAIL: a relative include steps around the layers" >&2
  failures=$((failures + 1))
fi

echo "$checked layer pairs compiled, $failures wrong"
[ "$failures" -eq 0 ]
