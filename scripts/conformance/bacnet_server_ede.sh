#!/usr/bin/env bash
# The BACnet server's engineering units and EDE files against independent readers:
#  1. the names of the units 0..236 against the EngineeringUnits of the npm package
#     @bacnet-js/client (installed on first use into a cache folder), lower-cased, "-" and "_" dropped;
#  2. the EDE file "tvk_headless generate ede" writes for every fixture configuration, read by
#     Python's csv module (delimiter ";", Windows-1252) and compared field by field with what the
#     configuration's BACnet_Slave.xml and ParGen.xml, read by Python's XML parser, call for;
#     then the program's own EDE importer ("tvk_headless import ede") reads the same file, and the
#     objects it lists must be those the csv module reads.
#   bacnet_server_ede.sh BUILD_DIR SHARED_DIR
set -uo pipefail
build=$1
src=$(cd "$(dirname "$0")/../.." && pwd)
headless="$build/tools/tvk_headless"
failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 1. Units.
source "$src/scripts/conformance/lib/bacnet_js.sh"
units=$("$build/tools/bacnet_units") || { echo "bacnet_units failed"; exit 1; }
if result=$(NODE_PATH="$bacnet_js_modules" node -e '
const E = require("@bacnet-js/client").EngineeringUnits;
const key = (s) => s.toLowerCase().replace(/[-_]/g, "");
const byNumber = new Map();
for (const [name, num] of Object.entries(E)) if (typeof num === "number") byNumber.set(num, key(name));
const bad = [];
let count = 0;
for (const line of require("fs").readFileSync(0, "utf8").trim().split("\n")) {
  const [num, name] = line.split("\t");
  count++;
  if (byNumber.get(+num) !== key(name)) bad.push(`${num} ${name}: the library ${byNumber.get(+num)}`);
}
if (count !== 237) bad.push(`${count} units, expected 237`);
for (const l of bad) console.log(l);
process.exit(bad.length ? 1 : 0);' <<< "$units" 2>&1); then
  echo "units: ok"
else
  echo "units: FAILED"; echo "$result" | sed 's/^/  /'; failed=1
fi

# 2. EDE files of the fixture configurations.
check_ede() {
  python3 - "$@" <<'PY'
import csv, os, sys
import xml.etree.ElementTree as ET
conf, ede = sys.argv[1], sys.argv[2]
problems = []
def key_text(root, name):
    e = root.find(name) if root is not None else None
    return None if e is None else (e.text or "")
pg = os.path.join(conf, "ParGen.xml")
pg_root = ET.parse(pg).getroot() if os.path.exists(pg) else None
try: bacnet_type = int(key_text(pg_root, "BACnet_Type") or "")
except ValueError: bacnet_type = 0
device = key_text(pg_root, "BACnet_Ser_DEV_IDE" if bacnet_type == 1 else "BACnet_DEV_IDE") or ""
long_names = key_text(pg_root, "BACnet_Desc_Chars_Limit") == "1"
types = {"ANALOG INPUT": 0, "ANALOG OUT": 1, "ANALOG VALUE": 2, "BINARY INPUT": 3, "BINARY OUT": 4,
         "BINARY VALUE": 5, "MULTI STATE INPUT": 13, "MULTI STATE OUTPUT": 14, "MULTI STATE VALUE": 19,
         "LIFE SAFETY POINT": 21, "LIFE SAFETY ZONE": 22, "ACCUMULATOR": 23, "ACCESS DOOR": 30,
         "CHARACTERSTRING VALUE": 40, "DATETIME VALUE": 44, "INTEGER VALUE": 45, "LARGE ANALOG VALUE": 46,
         "POSITIVE INTEGER VALUE": 48}
def field(s):
    return "".join("," if c == ";" else "'" if c == '"' else " " if ord(c) < 32 or ord(c) == 127 else c for c in s)
def number(s):
    s = s.lstrip(" ")
    if s[:2].lower() == "0x": return int(s[2:], 16)
    if s[:1] in "$xX": return int(s[1:], 16)
    return int(s, 10)
def cp1252(s): return s.encode("cp1252", "replace").decode("cp1252")
expected = []
sl = os.path.join(conf, "BACnet_Slave.xml")
if os.path.exists(sl):
    root = ET.parse(sl).getroot()
    counters = {}
    for section in ("BACnet_in_Read", "BACnet_in_Write"):
        for row in root.find(section):
            mnemonic = row.get("Mnemonic")
            t = types.get(row.get("Data_Type").strip().upper(), 0)
            inst = counters.get(t, 0); counters[t] = inst + 1
            name = field(mnemonic[:32 if long_names else 16])
            fields = [field(device) + "_" + field(mnemonic) + "_" + str(inst), field(device), name, str(t), str(inst), name]
            fields += [""] * 8 + [str(number(row.get("Eng_Unit"))), ""]
            expected.append([cp1252(f) for f in fields])
raw = open(ede, "rb").read()
if not raw.endswith(b"\r\n"): problems.append("the last line does not end in CR LF")
if raw.replace(b"\r\n", b"").find(b"\n") >= 0 or raw.replace(b"\r\n", b"").find(b"\r") >= 0:
    problems.append("a line break other than CR LF")
rows = list(csv.reader(raw.decode("cp1252").splitlines(), delimiter=";"))
if len(rows) < 7: problems.append(f"{len(rows)} lines, the fixed seven are missing")
else:
    if rows[4][:2] != ["VERSION_OF_LAYOUT", "2"]: problems.append("no VERSION_OF_LAYOUT 2")
    kinds = [c.strip().lstrip("# ").strip() for c in rows[5][:16]]
    if kinds != ["mandatory"] * 5 + ["optional"] * 11 or len(rows[5]) != 17: problems.append(f"column kinds {rows[5]}")
    titles = [c.strip().lstrip("# ").strip() for c in rows[6][:16]]
    if len(rows[6]) != 17 or titles[0] != "keyname" or titles[14] != "unit-code": problems.append(f"column titles {rows[6]}")
    objects = rows[7:]
    for i, r in enumerate(objects):
        if len(r) != 17 or r[16] != "": problems.append(f"object {i + 1}: {len(r)} fields {r}")
        elif i < len(expected) and r[:16] != expected[i]: problems.append(f"object {i + 1}: {r[:16]}, expected {expected[i]}")
    if len(objects) != len(expected): problems.append(f"{len(objects)} objects, expected {len(expected)}")
if len(sys.argv) > 3:
    # What the importer lists: the objects of the types a client imports, as csv reads them.
    importable = {0, 1, 2, 3, 4, 5, 13, 14, 19, 21, 22, 23, 45, 46, 48}
    listed = [l for l in open(sys.argv[3], encoding="utf-8").read().splitlines() if not l.startswith("message: ")]
    read = ["\t".join(["Y", "Y", "N", r[2], r[3], r[4], r[5], "N"]) for r in rows[7:] if int(r[3]) in importable]
    if listed != read: problems.append(f"the importer lists {listed}, csv reads {read}")
for p in problems: print(p)
print(f"{len(expected)} objects" if not problems else "")
sys.exit(1 if problems else 0)
PY
}
shopt -s nullglob
fixtures=("$src"/tests/data/bacnet_server/*/)
[ ${#fixtures[@]} -gt 0 ] || { echo "no BACnet server fixtures"; exit 1; }
for f in "${fixtures[@]}"; do
  name=$(basename "$f")
  conf="$work/$name"
  cp -r "$f" "$conf"
  # The editor accepts the configuration as it stands.
  accepted=$("$headless" check TFBACnetSlaveSetAccess "$conf" | tail -n 1)
  out="$work/$name.csv"
  if [ "$accepted" != "saved" ]; then
    echo "$name: FAILED (the editor refuses it: $accepted)"; failed=1
  elif ! "$headless" generate ede "$conf" "$out" >/dev/null; then
    echo "$name: FAILED (no EDE file)"; failed=1
  elif "$headless" import ede "$out" > "$out.import"; [ $? -gt 1 ]; then
    echo "$name: FAILED (the importer failed)"; failed=1
  elif result=$(check_ede "$f" "$out" "$out.import"); then
    echo "$name: ok ($result)"
  else
    echo "$name: FAILED"; echo "$result" | sed 's/^/  /'; failed=1
  fi
done
exit $failed
