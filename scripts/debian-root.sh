#!/usr/bin/env bash
# A root of another Debian release, in which Tovrel is built and tested as on a
# machine of that release. Made by debootstrap from this machine's own Debian
# mirror, kept between runs, and brought up to date with install-deps.sh each
# time it is used.
#   debian-root.sh other                 the release beside this machine's (12 <-> 13)
#   debian-root.sh RELEASE path          where the root of RELEASE lies (bookworm, trixie, forky, sid)
#   debian-root.sh RELEASE make [ARGS]   makes it or brings it up to date (ARGS to install-deps.sh)
#   debian-root.sh RELEASE run CMD...    runs CMD in it, in this checkout, as root
#   debian-root.sh RELEASE cache         the folder of RELEASE's downloaded packages
#   debian-root.sh --bare RELEASE ...    the same for a bare root: debootstrap's minimal
#                                        system alone, with none of Tovrel's packages
#
# The checkout is mounted at its own path in the root, so that a build folder
# made there holds the same paths inside and out. Each run has a mount namespace
# of its own: the root is a mount point there (as / is on a machine), with the
# machine's /dev, /proc and /sys, and nothing stays mounted after it.
# Needs root or sudo, and about 6 GiB of disk per release.
# TOVREL_ROOTS sets the folder of the roots (default ~/.cache/tovrel/roots).
#
# The roots of one release share one folder of downloaded packages (the
# machine's own apt cache for its own release), so that debootstrap and apt
# fetch a package once, whichever root needs it first; TOVREL_APT_CACHE sets it.
set -euo pipefail
# The physical path: a build folder or a package path seen from inside the root
# must be the same, and a symlinked folder would not exist there.
checkout="$(cd "$(dirname "$0")/.." && pwd -P)"
roots="${TOVREL_ROOTS:-${XDG_CACHE_HOME:-$HOME/.cache}/tovrel/roots}"

this_release() { . /etc/os-release && echo "${VERSION_CODENAME:-unknown}"; }

other_release() {
  case "$(this_release)" in
  bookworm) echo trixie ;;
  trixie) echo bookworm ;;
  *) echo "No other release is known beside '$(this_release)'" >&2 && return 1 ;;
  esac
}

# The first address this machine's apt takes its Debian packages from, and the
# one of its security updates; deb.debian.org where none is set.
mirror_of() {
  local kind=$1 pattern found
  [ "$kind" = security ] && pattern='debian-security' || pattern='/debian/?$'
  found=$({
    grep -hs '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{for (i = 2; i <= NF; i++) print $i}'
    grep -hs '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list |
      sed -E 's/^deb (\[[^]]*\] )?//' | awk '{print $1}'
  } | awk -v pattern="$pattern" '$0 ~ pattern && !found {found = 1; print}')
  if [ -n "$found" ]; then
    echo "$found"
  elif [ "$kind" = security ]; then
    echo http://deb.debian.org/debian-security
  else
    echo http://deb.debian.org/debian
  fi
}

apt_cache_of() {
  local release=$1
  if [ -n "${TOVREL_APT_CACHE:-}" ]; then
    echo "$TOVREL_APT_CACHE"
  elif [ "$release" = "$(this_release)" ]; then
    echo /var/cache/apt/archives
  else
    echo "$roots/apt-cache/$release"
  fi
}

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

make_root() {
  local release=$1 root=$2
  shift 2
  if [ ! -e "$root/.tovrel-root-complete" ]; then
    local mirror
    mirror=$(mirror_of main)
    echo "== Making a Debian '$release' root in $root from $mirror"
    $sudo rm -rf "$root"
    $sudo mkdir -p "$root"
    command -v debootstrap >/dev/null || {
      $sudo apt-get update -q
      DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends debootstrap
    }
    # A debootstrap older than the release has no script of its name; testing
    # and unstable are made as unstable is.
    local script=/usr/share/debootstrap/scripts/$release
    [ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid
    $sudo mkdir -p "$(apt_cache_of "$release")/partial"
    $sudo debootstrap --variant=minbase --include=ca-certificates \
      --cache-dir="$(apt_cache_of "$release")" "$release" "$root" "$mirror" "$script"
    # Unstable has neither updates nor security updates.
    {
      echo "Types: deb"
      echo "URIs: $mirror"
      [ "$release" = sid ] && echo "Suites: sid" || echo "Suites: $release $release-updates"
      echo "Components: main"
      echo "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
      if [ "$release" != sid ]; then
        echo
        echo "Types: deb"
        echo "URIs: $(mirror_of security)"
        echo "Suites: $release-security"
        echo "Components: main"
        echo "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
      fi
    } | $sudo tee "$root/etc/apt/sources.list.d/debian.sources" >/dev/null
    $sudo rm -f "$root/etc/apt/sources.list"
    # No documentation or manual pages: a quicker install of the desktops.
    $sudo tee "$root/etc/dpkg/dpkg.cfg.d/01-tovrel-nodoc" >/dev/null <<EOF
path-exclude=/usr/share/doc/*
path-include=/usr/share/doc/*/copyright
path-exclude=/usr/share/man/*
path-exclude=/usr/share/info/*
EOF
    $sudo touch "$root/.tovrel-root-complete"
  fi
  $sudo cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
  [ "$bare" = yes ] || run_in "$release" "$root" bash scripts/install-deps.sh "$@"
}

# Runs a command in the root, in a mount namespace of its own.
run_in() {
  local release=$1 root=$2 cache
  shift 2
  cache=$(apt_cache_of "$release")
  $sudo mkdir -p "$cache/partial"
  # shellcheck disable=SC2016
  $sudo unshare --mount --propagation private --fork -- bash -euo pipefail -c '
    root=$1 checkout=$2 cache=$3
    shift 3
    mount --bind "$root" "$root"
    mount --rbind /dev "$root/dev"
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    mount -t tmpfs -o mode=0755 tmpfs "$root/run"
    mkdir -p "$root/run/shm" "$root/run/user"
    # Made after /tmp and /run are mounted, so that a checkout under either is
    # not hidden by them; in those it lives in this namespace alone.
    mkdir -p "$root$checkout"
    mount --bind "$checkout" "$root$checkout"
    mount --bind "$cache" "$root/var/cache/apt/archives"
    cd "$root$checkout"
    exec chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      TOVREL_IN_ROOT=1 bash -c "cd \"\$0\" && exec \"\$@\"" "$checkout" "$@"
  ' tovrel-root "$root" "$checkout" "$cache" "$@"
}

bare=no
if [ "${1:-}" = --bare ]; then
  bare=yes
  shift
fi
case "${1:-}" in
other)
  other_release
  ;;
"" | -h | --help)
  sed -n '2,23p' "$0" | sed 's/^# \{0,1\}//'
  ;;
*)
  release=$1
  root="$roots/$release"
  [ "$bare" = no ] || root="$roots/$release-bare"
  case "${2:-}" in
  path) echo "$root" ;;
  make) make_root "$release" "$root" "${@:3}" ;;
  run)
    [ -e "$root/.tovrel-root-complete" ] || make_root "$release" "$root"
    run_in "$release" "$root" "${@:3}"
    ;;
  cache) apt_cache_of "$release" ;;
  *) echo "usage: $0 other | RELEASE path|make|run|cache ..." >&2 && exit 2 ;;
  esac
  ;;
esac
