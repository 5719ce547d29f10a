#!/usr/bin/env bash
# The README's two commands, started by a user who is neither root nor has sudo, on a machine
# where none of their packages is installed: each must fail at once with one line that names
# the missing packages and the apt-get command to run as root, never a shell's "not found".
# Run as root, it drops to nobody for the runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/common.sh"

fail() {
  echo "without_root_test: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
# A PATH of the few tools the scripts meet before they install anything, without sudo, and with
# a dpkg-query that knows no package, so that every one is missing.
mkdir "$work/bin"
for tool in bash env id grep sed dirname apt-cache cat; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
chmod 755 "$work/bin/dpkg-query"

# What the scripts read before they install anything, copied where the user nobody can read it:
# the checkout may be in a home folder closed to others, such as /root.
mkdir -p "$work/tree/scripts" "$work/tree/app" "$work/tree/cmake"
cp "$root/scripts/common.sh" "$root/scripts/run.sh" "$root/scripts/test.sh" "$work/tree/scripts/"
cp "$root/app/title.h" "$work/tree/app/"
cp "$root/cmake/freeglut_version.cmake" "$work/tree/cmake/"
chmod -R a+rX "$work/tree"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

check() {
  local script=$1 status=0 line
  shift
  "${as_user[@]}" env -i PATH="$work/bin" HOME=/nonexistent "$(command -v bash)" \
    "$work/tree/scripts/$script" >"$work/out" 2>"$work/err" </dev/null || status=$?
  [ "$status" -ne 0 ] || fail "$script ended with 0 though its packages are missing"
  [ "$status" -ne 127 ] || fail "$script ended with 127, a command not found: $(cat "$work/err")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$script wrote more than one line: $(cat "$work/err")"
  line=$(cat "$work/err")
  [[ $line == *"run as root: apt-get install -y "* ]] ||
    fail "$script does not name the command to run as root: $line"
  # One command, or two joined by &&, the second without the packages' recommendations.
  local wanted named word words=()
  for word in ${line#*run as root: }; do
    case $word in apt-get | install | -y | --no-install-recommends | '&&') ;; *) words+=("$word") ;; esac
  done
  wanted=$(printf '%s\n' "$@" | sort -u)
  named=$(printf '%s\n' "${words[@]}" | sort -u)
  [ "$named" = "$wanted" ] || fail "$script names $(echo $named), not $(echo $wanted)"
  [ ! -s "$work/out" ] || fail "$script wrote on standard output: $(cat "$work/out")"
}
check run.sh "${DEMO_PACKAGES[@]}" "${HEADLESS_PACKAGES[@]}"
check test.sh "${DEMO_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${LINT_PACKAGES[@]}"
echo "without_root_test: run.sh and test.sh name their packages and fail without root"
