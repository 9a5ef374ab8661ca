# The npm package @bacnet-js/client, the independent BACnet library of the conformance scripts:
# installed on first use into a cache folder ($BACNET_JS_CACHE, else ~/.cache/bacnet-js-client).
# Sourced; sets bacnet_js_modules to its node_modules folder, or exits 1 when it cannot be installed.
bacnet_js_cache=${BACNET_JS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bacnet-js-client}
if [ ! -d "$bacnet_js_cache/node_modules/@bacnet-js/client" ]; then
  mkdir -p "$bacnet_js_cache" && (cd "$bacnet_js_cache" && npm install --no-audit --no-fund --ignore-scripts @bacnet-js/client@3.3.2 >/dev/null 2>&1) \
    || { echo "could not install the npm package @bacnet-js/client"; exit 1; }
fi
bacnet_js_modules="$bacnet_js_cache/node_modules"
