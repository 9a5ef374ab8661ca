#!/usr/bin/env bash
# Generates the SNMP MIB module of a few fixture configurations with the headless driver and
# checks each one with libsmi's smilint (the independent checker) and with net-snmp's
# snmptranslate, which must find every object name at its place under the enterprise node.
#   mib.sh BUILD_DIR SHARED_DIR
set -uo pipefail
build=$1
shared=$2
checker="$shared/validators/mib/check-mib"
base="$shared/validators/mib/base"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
dirs=$("$build/tools/mib_fixtures" "$out") || { echo "mib_fixtures failed"; exit 1; }
[ -n "$dirs" ] || { echo "mib_fixtures wrote no configuration"; exit 1; }
command -v snmptranslate >/dev/null || { echo "snmptranslate missing: apt-get install snmp"; exit 1; }
node=1.3.6.1.4.1.32473.1.1
# name and OID that must stand in the module of each fixture
expect_none="hellostring $node.1.1
bufferinblk8 $node.1.4.8
bufferoutval $node.1.5.9
trapsval $node.2.1"
expect_small="temperature $node.1.4.9.1
label $node.1.4.9.2
setpoint $node.1.5.9.1
bufferoutval2 $node.1.5.9.2
mode $node.1.5.9.3
trapval1 $node.2.1.1
trapval2 $node.2.1.2"
expect_full="bufferinval1 $node.1.4.9.1
bufferinval256 $node.1.4.9.256
bufferoutval256 $node.1.5.9.256
trapval256 $node.2.1.256"
failed=0
while IFS= read -r d; do
  name=$(basename "$d")
  mib="$out/$name.mib"
  if ! "$build/tools/tvk_headless" generate mib "$d" "$mib" >"$out/$name.log" 2>&1; then
    echo "$name: generator FAILED"; sed 's/^/  /' "$out/$name.log"; failed=1; continue
  fi
  if result=$("$checker" "$mib" 2>&1); then
    echo "$name: smilint ok"
  else
    echo "$name: smilint FAILED"; echo "$result" | grep -v '^advice' | sed 's/^/  /'; failed=1
  fi
  names=$(snmptranslate -M "$base" -m "$mib" -Tz 2>&1 | tr -d '"' | awk '{print $1, $2}')
  var="expect_$name"
  missing=0
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    grep -qxF "$line" <<< "$names" || { echo "$name: snmptranslate does not show '$line'"; missing=1; }
  done <<< "${!var:-}"
  if [ $missing -eq 0 ]; then echo "$name: snmptranslate ok"; else failed=1; fi
done <<< "$dirs"
exit $failed
