# What ./play and ./check have in common. Source it from the project's root.

die() {
  echo "$*" >&2
  exit 1
}

listed_packages() { grep -vE '^(#|$)' scripts/packages.txt; }

missing_packages() {
  comm -23 <(listed_packages | sort) \
    <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort)
}

is_debian_12() { (. /etc/os-release && [ "$ID:${VERSION_ID:-}" = debian:12 ]) 2>/dev/null; }

install_packages() {
  if ! is_debian_12; then
    [ -n "${ELLOWMERE_OWN_PACKAGES:-}" ] && return
    die "Ellowmere sets itself up on Debian 12 only. Install your system's equivalents of these" \
      "packages, then run this again with ELLOWMERE_OWN_PACKAGES=1:" $(listed_packages)
  fi

  local missing as_root=()
  missing=$(missing_packages)
  [ -n "$missing" ] || return 0
  echo "== Installing" $missing
  if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null || die "Ask an administrator to run: apt-get install" $missing
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qy --no-install-recommends $missing
}

# build PRESET TARGET...
build() {
  local preset=$1
  shift
  [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING
  ninja -C "build/$preset" -j "$(nproc)" "$@"
}
