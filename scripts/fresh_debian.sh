#!/usr/bin/env bash
# Runs a command as root in a fresh clone of this checkout's committed HEAD, inside a fresh
# minimal Debian system of the release named: how a release that is not the machine's own is
# checked, by hand and by CI. Needs root.
#   scripts/fresh_debian.sh RELEASE COMMAND...   RELEASE: bookworm (12) or trixie (13)
# e.g. scripts/fresh_debian.sh trixie ./scripts/test.sh
#
# The base system (debootstrap --variant=minbase from the Debian mirror that the machine's own
# apt sources name) is made once and kept as
# a tarball in $CUBEDEMO_CACHE (default /var/cache/cubedemo); each call unpacks it anew into a
# folder of its own, which goes again at the end, with every mount, on success, failure or
# Ctrl-C. The system has no git: the clone is made here, with git of the host, and copied in;
# it holds the committed files only, as a user's clone would.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
. "$repo/scripts/common.sh"

usage() {
  echo "usage: $0 bookworm|12|trixie|13 COMMAND..." >&2
  exit 2
}
[ $# -ge 2 ] || usage
case $1 in
  bookworm | 12) release=bookworm ;;
  trixie | 13) release=trixie ;;
  *) usage ;;
esac
shift
[ "$(id -u)" -eq 0 ] || {
  echo "$0: needs root (chroot and mount)" >&2
  exit 1
}
ensure_packages debootstrap git

mirror=$(debian_mirror)
cache=${CUBEDEMO_CACHE:-/var/cache/cubedemo}
tarball=$cache/debian-$release-minbase.tar.gz
work=
mounts=()

# Everything this call made goes: processes still running inside, the mounts, newest first,
# then the folder. Runs on every exit, the trap's own signals included.
cleanup() {
  local status=$? i pid
  trap - EXIT INT TERM HUP
  if [ -n "$work" ] && [ -d "$work/root" ]; then
    for pid in /proc/[0-9]*; do
      pid=${pid#/proc/}
      [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$work/root" ] && kill -KILL "$pid" 2>/dev/null
    done
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
      umount "${mounts[i]}" 2>/dev/null || umount --lazy "${mounts[i]}" ||
        echo "$0: could not unmount ${mounts[i]}" >&2
    done
    if findmnt --list --noheadings --output TARGET | grep -q "^$work/"; then
      echo "$0: mounts are left under $work; it is not removed" >&2
      status=1
    else
      rm -rf --one-file-system "$work"
    fi
  elif [ -n "$work" ]; then
    rm -rf --one-file-system "$work"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

mkdir -p "$cache"
work=$(mktemp -d /var/tmp/cubedemo-fresh.XXXXXX)

# The base system, made once; a lock keeps two first calls from making it together.
exec 9>"$cache/.lock"
flock 9
if [ ! -s "$tarball" ]; then
  echo "Making the minimal $release system (once; kept in $tarball)" >&2
  debootstrap --variant=minbase "$release" "$work/root" "$mirror" >"$work/debootstrap.log" 2>&1 || {
    tail -20 "$work/debootstrap.log" >&2
    exit 1
  }
  tar -C "$work/root" --numeric-owner -czf "$tarball.part" .
  mv "$tarball.part" "$tarball"
  rm -rf --one-file-system "$work/root"
fi
flock -u 9
exec 9>&-

mkdir "$work/root"
tar -C "$work/root" --numeric-owner -xzf "$tarball"
root=$work/root
# The machine's network as the host sees it: names, resolver, and the certificate authorities
# it trusts locally, which the system's ca-certificates takes in when a package brings it.
cp /etc/hosts "$root/etc/hosts"
cp --dereference /etc/resolv.conf "$root/etc/resolv.conf"
if [ -d /usr/local/share/ca-certificates ]; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
fi
# No daemons started from package scripts: they would outlive the command and hold its mounts.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

bind() {  # a folder of the host, mounted at the same place inside
  mount --bind "$1" "$root$1"
  mounts+=("$root$1")
}
bind /proc
bind /sys
bind /dev
bind /dev/pts
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
mounts+=("$root/dev/shm")

head=$(git -C "$repo" rev-parse HEAD)
git clone --quiet --no-hardlinks "$repo" "$root/root/cubedemo"
git -C "$root/root/cubedemo" checkout --quiet --detach "$head"

echo "In a fresh Debian $release, in a fresh clone of $(git -C "$repo" rev-parse --short HEAD): $*" >&2
# A clean environment, as a login of root on a machine with no display has.
# In the background, so that a signal to this script runs the trap at once rather than once
# the command has ended; its standard input stays this script's.
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  /bin/bash -c 'cd /root/cubedemo && exec "$@"' fresh_debian "$@" <&0 &
status=0
wait $! || status=$?
exit "$status"
