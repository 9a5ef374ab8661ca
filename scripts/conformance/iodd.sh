#!/usr/bin/env bash
# Generates the IODD packages of the fixture configurations and checks each one with the
# independent IODD checker. $1: build folder, $2: shared folder (with validators/).
set -euo pipefail
build=$1
shared=$2
checker="$shared/validators/iodd/check-iodd"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$build/tools/iodd_fixtures" "$out" "$build/IODD" > "$out/packages.txt"
failed=0
count=0
echo "-- the golden document of the tests"
if ! python3 "$checker" "$(dirname "$0")/../../tests/data/iodd_golden.xml"; then failed=1; fi
while IFS= read -r zip; do
  count=$((count + 1))
  echo "-- $(basename "$(dirname "$zip")")"
  if ! python3 "$checker" "$zip"; then failed=1; fi
done < "$out/packages.txt"
if [ "$count" -eq 0 ]; then
  echo "no IODD package was generated"
  exit 1
fi
exit "$failed"
