#!/usr/bin/env bash
# Runs a cross-built test program under Wine: run_under_wine.sh WINE PROGRAM ARGS... A start that
# Wine ends with a failing status before the program writes a byte, which it does silently under
# WINEDEBUG=-all, is tried once more. A program that ran has written GoogleTest's lines at least,
# so a failure of its own stays a failure, and one that fails so twice fails as it did.
set -uo pipefail
wine=$1
shift
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2; do
  # Passed on as it comes, for a test that times out, and kept to see whether anything came.
  exec 4> >(tee "$out")
  tees=$!
  exec 5> >(tee "$err" >&2)
  tees="$tees $!"
  status=0
  "$wine" "$@" >&4 2>&5 || status=$?
  exec 4>&- 5>&-
  wait $tees
  if [ $status -eq 0 ] || [ -s "$out" ] || [ -s "$err" ] || [ $attempt -eq 2 ]; then
    break
  fi
  echo "run_under_wine.sh: Wine ended $1 with status $status before it wrote anything;" \
    "starting it once more" >&2
done
exit $status
