#!/usr/bin/env bash
# The layer check passes an include that points down and refuses those that break the rules, and
# refuses a table that it cannot read with a line of its own rather than a traceback.
set -eu
project=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cp "$project/src/layers.txt" "$tree"
mkdir -p "$tree/model" "$tree/core" "$tree/engine/scene"
touch "$tree/core/text.h" "$tree/engine/scene/object.h"

passes() {
  echo "#include $1" >"$tree/model/ship.cpp"
  "$project/scripts/check-layers" "$tree"
}

passes '"core/text.h"'
# The project's own headers go in quotes, even when they lie below: a system header of the same
# name (<net/if.h>) must not be taken for ours, nor ours for a system one.
for include in '"engine/scene/object.h"' '"model/../engine/gui/gui.h"' '<SDL.h>' '<boost/asio.hpp>' \
  '<engine/scene/object.h>' '<core/text.h>'; do
  if passes "$include"; then
    echo "model/ was allowed to include $include"
    exit 1
  fi
done
passes '<net/if.h>'

# Each table is refused on the line that is at fault, with the reason.
refuses_table() {
  local expected=$1 said
  printf '%s\n' "${@:2}" >"$tree/layers.txt"
  echo '#include "core/text.h"' >"$tree/model/ship.cpp"
  if said=$("$project/scripts/check-layers" "$tree" 2>&1); then
    echo "the table was accepted:" "${@:2}"
    exit 1
  fi
  if [[ $said != *"$expected"* || $said == *Traceback* ]]; then
    echo "the table was refused with: $said"
    exit 1
  fi
}

refuses_table 'layers.txt:2: engine is not a layer above this line' 'core' 'model <- engine' \
  'engine engine/scene <- core'
refuses_table 'layers.txt:3: model is already a layer, on line 2' 'core' 'model <- core' \
  'engine engine/scene model <- core'
