#!/usr/bin/env bash
# Decodes the SCL fixtures with the program's importer and checks every data set member against an
# independent FCDA resolver: fcdaBaseTypes of the npm package @openenergytools/scl-lib (over jsdom in
# XML mode), installed on first use into a cache folder. For FCDA k of each data set of the first
# IED, member line k must carry the FCDA's reference and the basic type that resolver finds (an FCDA
# it cannot resolve: an empty type; without daName: a leaf below the FCDA's reference).
#   scl.sh BUILD_DIR SHARED_DIR
set -uo pipefail
build=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
cache=${SCL_FCDA_CHECK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/scl-fcda-check}
if [ ! -f "$cache/node_modules/@openenergytools/scl-lib/dist/tFCDA/fcdaBaseTypes.js" ] || [ ! -d "$cache/node_modules/jsdom" ]; then
  mkdir -p "$cache" && (cd "$cache" && npm install --no-audit --no-fund --ignore-scripts \
      @openenergytools/scl-lib@1.8.0 jsdom@26.1.0 >/dev/null 2>&1) \
    || { echo "could not install the npm packages @openenergytools/scl-lib and jsdom"; exit 1; }
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/check.mjs" <<'JS'
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { pathToFileURL } from "node:url";
const [cache, sclFile, linesFile] = process.argv.slice(2);
const require = createRequire(cache + "/");
const { JSDOM } = require("jsdom");
const { fcdaBaseTypes } = await import(pathToFileURL(cache + "/node_modules/@openenergytools/scl-lib/dist/tFCDA/fcdaBaseTypes.js"));
const doc = new JSDOM(readFileSync(sclFile, "utf8"), { contentType: "application/xml" }).window.document;
const lines = readFileSync(linesFile, "utf8").split("\n");
const a = (e, n) => e.getAttribute(n) ?? "";
let problems = 0, checked = 0;
const problem = (t) => { console.log(t); problems++; };
const ied = doc.querySelector(":root > IED");
for (const ds of ied ? ied.querySelectorAll("LDevice > LN0 > DataSet, LDevice > LN > DataSet") : []) {
  const ln = ds.parentElement;
  if (!a(ln, "lnType")) continue;
  const ldPart = a(ied, "name") + a(ln.parentElement, "inst");
  const ref = ldPart + "/" + a(ln, "prefix") + a(ln, "lnClass") + a(ln, "inst") + "." + a(ds, "name");
  const at = lines.findIndex((l) => l.startsWith("DS\t" + ref + "\t"));
  if (at < 0) { problem(`data set ${ref}: no DS line`); continue; }
  const fcdas = Array.from(ds.children).filter((c) => c.localName === "FCDA");
  fcdas.forEach((f, i) => {
    const k = i + 1;
    const line = lines[at + k] ?? "";
    const [tag, num, mref, mtype] = line.split("\t");
    if (tag !== "M" || num !== String(k)) { problem(`${ref} member ${k}: no M line`); return; }
    const fref = a(ied, "name") + a(f, "ldInst") + "/" + a(f, "prefix") + a(f, "lnClass") + a(f, "lnInst") + "." + a(f, "doName");
    const got = fcdaBaseTypes(f);
    if (a(f, "daName")) {
      const want = got?.bType ?? "";
      if (mref !== fref + "." + a(f, "daName")) problem(`${ref} member ${k}: reference ${mref}, FCDA ${fref}.${a(f, "daName")}`);
      if (mtype !== want) problem(`${ref} member ${k}: bType "${mtype}", resolver "${want}"`);
    } else {
      if (!got) { if (mtype !== "" || mref !== fref) problem(`${ref} member ${k}: resolved to ${mref} ${mtype}, resolver finds nothing`); }
      else if (mtype !== "" && !mref.startsWith(fref + ".")) problem(`${ref} member ${k}: ${mref} is not below ${fref}`);
    }
    checked++;
  });
  if (lines[at + fcdas.length + 1]?.startsWith("M\t")) problem(`${ref}: more members than FCDAs`);
}
console.log(`${checked} members checked`);
process.exit(problems ? 1 : 0);
JS
failed=0
for f in feeder.scd loops.icd; do
  src="$here/tests/data/iec61850/$f"
  if ! "$build/tools/tvk_headless" import scl "$src" > "$work/lines.txt"; then
    echo "$f: FAILED (not decoded)"; failed=1; continue
  fi
  if result=$(node "$work/check.mjs" "$cache" "$src" "$work/lines.txt" 2>&1); then
    echo "$f: ok ($result)"
  else
    echo "$f: FAILED"; echo "$result" | sed 's/^/  /'; failed=1
  fi
done
exit $failed
