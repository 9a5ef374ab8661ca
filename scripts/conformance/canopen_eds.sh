#!/usr/bin/env bash
# Generates the CANopen EDS file of a few fixture configurations and checks each one with the
# independent EDS checker.
#   canopen_eds.sh BUILD_DIR SHARED_DIR
set -uo pipefail
build=$1
shared=$2
checker="$shared/validators/canopen-eds/check-canopen-eds"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
files=$("$build/tools/eds_fixtures" "$out") || { echo "eds_fixtures failed"; exit 1; }
[ -n "$files" ] || { echo "eds_fixtures wrote no file"; exit 1; }
failed=0
while IFS= read -r f; do
  if result=$("$checker" "$f" 2>&1); then
    echo "$(basename "$f"): ok"
  else
    echo "$(basename "$f"): FAILED"
    echo "$result" | sed 's/^/  /'
    failed=1
  fi
done <<< "$files"
exit $failed
