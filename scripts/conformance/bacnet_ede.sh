#!/usr/bin/env bash
# The BACnet client's words and its EDE reader against independent readers:
#  1. the object type numbers, property identifiers and bounds of the rules against the BACnet
#     library of the npm package @bacnet-js/client (installed on first use into a cache folder);
#  2. the objects "tvk_headless import ede" lists for every EDE fixture against Python's csv
#     module reading the same file (delimiter ";").
#   bacnet_ede.sh BUILD_DIR SHARED_DIR
set -uo pipefail
build=$1
src=$(cd "$(dirname "$0")/../.." && pwd)
headless="$build/tools/tvk_headless"
cache=${BACNET_JS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bacnet-js-client}
failed=0

# 1. Vocabulary.
if [ ! -d "$cache/node_modules/@bacnet-js/client" ]; then
  mkdir -p "$cache" && (cd "$cache" && npm install --no-audit --no-fund --ignore-scripts @bacnet-js/client@3.3.2 >/dev/null 2>&1) \
    || { echo "could not install the npm package @bacnet-js/client"; exit 1; }
fi
vocabulary=$("$build/tools/bacnet_vocabulary") || { echo "bacnet_vocabulary failed"; exit 1; }
if result=$(NODE_PATH="$cache/node_modules" node -e '
const b = require("@bacnet-js/client");
const key = (name) => name.replace(/\s*\(\d+\)$/, "").toUpperCase().replace(/[- ]/g, "_");
const bad = [];
let types = 0, props = 0;
for (const line of require("fs").readFileSync(0, "utf8").trim().split("\n")) {
  const [kind, a, c] = line.split("\t");
  if (kind === "type" || kind === "ede") {
    const [name, num] = kind === "type" ? [a, +c] : [c, +a];
    if (b.ObjectType[key(name)] !== num) bad.push(`${kind} ${name}: ${num}, the library ${b.ObjectType[key(name)]}`);
    if (kind === "type") types++;
  } else if (kind === "property") {
    if (b.PropertyIdentifier[key(a)] !== +c) bad.push(`property ${a}: ${c}, the library ${b.PropertyIdentifier[key(a)]}`);
    if (!a.endsWith(`(${c})`)) bad.push(`property ${a} does not name ${c}`);
    props++;
  } else if (kind === "instance_max" && +a !== b.ASN1_MAX_INSTANCE) bad.push(`instance bound ${a}, the library ${b.ASN1_MAX_INSTANCE}`);
  else if (kind === "property_max" && +a !== b.ASN1_MAX_PROPERTY_ID) bad.push(`property bound ${a}, the library ${b.ASN1_MAX_PROPERTY_ID}`);
  else if (kind === "priority_max" && +a !== b.ASN1_MAX_PRIORITY) bad.push(`priority bound ${a}, the library ${b.ASN1_MAX_PRIORITY}`);
}
if (types !== 15) bad.push(`${types} object types, expected 15`);
if (props !== 10) bad.push(`${props} properties, expected 10`);
for (const l of bad) console.log(l);
process.exit(bad.length ? 1 : 0);' <<< "$vocabulary" 2>&1); then
  echo "vocabulary: ok"
else
  echo "vocabulary: FAILED"; echo "$result" | sed 's/^/  /'; failed=1
fi

# 2. EDE fixtures.
compare() {
  local f=$1
  local ours theirs
  ours=$("$headless" import ede "$f" | grep -v '^message: ')
  theirs=$(python3 - "$f" <<'PY'
import codecs, csv, io, re, sys
raw = open(sys.argv[1], "rb").read()
if raw.startswith(codecs.BOM_UTF8): text = raw[3:].decode("utf-8")
elif raw.startswith(codecs.BOM_UTF16_LE) or raw.startswith(codecs.BOM_UTF16_BE): text = raw.decode("utf-16")
else:
    try: text = raw.decode("utf-8")
    except UnicodeDecodeError: text = raw.decode("cp1252")
rows = list(csv.reader(io.StringIO(text, newline=""), delimiter=";"))
clean = lambda s: re.sub(r"[\x00-\x1f\x7f-\x9f]", " ", s).strip(" ")
def num(s):
    try: return int(clean(s))
    except ValueError: return -1
def mandatory(r):
    s = ";".join(r).strip()
    return s.startswith("#") and s[1:].strip().lower().startswith("mandatory")
def titles(r):
    return bool(r) and r[0].strip().startswith("#") and r[0].strip()[1:].strip().lower() == "keyname"
if len(rows) > 6 and mandatory(rows[6]): first = 8
else:
    m = [i for i, r in enumerate(rows) if mandatory(r)]
    t = [i for i, r in enumerate(rows) if titles(r)]
    first = m[-1] + 2 if m else t[-1] + 1 if t else None
known = {0, 1, 2, 3, 4, 5, 13, 14, 19, 21, 22, 23, 45, 46, 48}
field = lambda r, k: clean(r[k - 1]) if k <= len(r) else ""
for r in rows[first:] if first is not None else []:
    if all(not c.strip() for c in r) or num(field(r, 4)) not in known: continue
    cmd = "Y" if field(r, 10).upper() == "Y" else "N"
    print("\t".join(["Y", "Y", cmd, field(r, 3), str(num(field(r, 4))), str(num(field(r, 5))), field(r, 6), cmd]))
PY
)
  if [ "$ours" == "$theirs" ]; then
    echo "$(basename "$f"): ok ($(grep -c . <<< "$theirs") objects)"
  else
    echo "$(basename "$f"): FAILED"
    diff <(echo "$ours") <(echo "$theirs") | sed 's/^/  /'
    failed=1
  fi
}
shopt -s nullglob
fixtures=("$src"/tests/data/ede/*.csv)
[ ${#fixtures[@]} -gt 0 ] || { echo "no EDE fixtures"; exit 1; }
for f in "${fixtures[@]}"; do compare "$f"; done
exit $failed
