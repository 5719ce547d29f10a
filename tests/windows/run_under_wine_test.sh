#!/usr/bin/env bash
# run_under_wine.sh against a stand-in for Wine that ends a start silently a given number of
# times, or fails with output: only the silent start is tried again, and only once.
set -euo pipefail
runner="$(dirname "$0")/run_under_wine.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The stand-in: counts its starts; fails silently while fewer than SILENT have been made, then
# prints LINE and ends with STATUS.
cat >"$dir/wine" <<'STANDIN'
#!/usr/bin/env bash
echo x >>"$COUNT"
[ "$(wc -l <"$COUNT")" -le "$SILENT" ] && exit 3
echo "$LINE"
exit "$STATUS"
STANDIN
chmod +x "$dir/wine"

failures=0
# name, silent starts, line, status, then the expected status, starts and stdout
while read -r name silent line status want_status want_starts want_out; do
  export COUNT="$dir/$name.count" SILENT=$silent LINE=$line STATUS=$status
  : >"$COUNT"
  got_status=0
  got_out=$("$runner" "$dir/wine" program.exe 2>/dev/null) || got_status=$?
  got_starts=$(wc -l <"$COUNT")
  [ "$want_out" = - ] && want_out=""
  if [ "$got_status/$got_starts/$got_out" != "$want_status/$want_starts/$want_out" ]; then
    echo "$name: status $got_status, $got_starts starts, stdout '$got_out';" \
      "expected $want_status, $want_starts, '$want_out'" >&2
    failures=$((failures + 1))
  fi
done <<'CASES'
passes           0 ok 0  0 1 ok
silent_once      1 ok 0  0 2 ok
fails_by_itself  0 FAILED 1  1 1 FAILED
silent_twice     2 ok 0  3 2 -
CASES
[ $failures -eq 0 ]
