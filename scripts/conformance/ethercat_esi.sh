#!/usr/bin/env bash
# Generates the EtherCAT ESI file of a few fixture configurations with the headless driver and
# checks each one against the EtherCATInfo schema; the GSDML file of each must be well-formed.
#   ethercat_esi.sh BUILD_DIR SHARED_DIR
set -uo pipefail
build=$1
shared=$2
checker="$shared/validators/esi/check-esi"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
dirs=$("$build/tools/esi_fixtures" "$out") || { echo "esi_fixtures failed"; exit 1; }
[ -n "$dirs" ] || { echo "esi_fixtures wrote no configuration"; exit 1; }
failed=0
while IFS= read -r d; do
  name=$(basename "$d")
  esi="$out/$name.xml"
  if ! "$build/tools/tvk_headless" generate esi "$d" "$esi" >"$out/$name.log" 2>&1; then
    echo "$name: ESI generator FAILED"; sed 's/^/  /' "$out/$name.log"; failed=1; continue
  fi
  if result=$("$checker" "$esi" 2>&1); then
    echo "$name: ESI ok"
  else
    echo "$name: ESI FAILED"; echo "$result" | sed 's/^/  /'; failed=1
  fi
  mkdir -p "$out/$name.gsdml"
  if ! gsdml=$("$build/tools/tvk_headless" generate gsdml "$d" "$out/$name.gsdml" 2>&1); then
    echo "$name: GSDML generator FAILED"; echo "$gsdml" | sed 's/^/  /'; failed=1; continue
  fi
  if xmllint --noout "$(tail -n 1 <<< "$gsdml")" 2>"$out/$name.gsdml.log"; then
    echo "$name: GSDML well-formed"
  else
    echo "$name: GSDML FAILED"; sed 's/^/  /' "$out/$name.gsdml.log"; failed=1
  fi
done <<< "$dirs"
exit $failed
