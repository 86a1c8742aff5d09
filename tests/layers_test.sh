#!/usr/bin/env bash
# The layer check passes an include that points down and refuses those that break the rules.
set -eu
project=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cp "$project/src/layers.txt" "$tree"
mkdir "$tree/model"

passes() {
  echo "#include $1" >"$tree/model/ship.cpp"
  "$project/scripts/check-layers" "$tree"
}

passes '"core/text.h"'
for include in '"engine/scene/object.h"' '"model/../engine/gui/gui.h"' '<SDL.h>' '<boost/asio.hpp>'; do
  if passes "$include"; then
    echo "model/ was allowed to include $include"
    exit 1
  fi
done
