"use strict";
// Browses the variables of one OPC UA server for the scan library OPC_UA_Search.
//
// The server comes as one JSON line on standard input (it carries the credentials, which
// never travel in arguments or the environment). One line per variable goes to file
// descriptor 3, a pipe of its own, since the OPC UA stack prints its warnings on standard
// output:
//   V <ns> <kind> <numeric> <string> <guid> <bytestring> <display name> <data type> <access>
//     (tab-separated; kind 0/3/4/5 as the records; each text as its bytes in hexadecimal, "-"
//     for none: a string in UTF-8, a byte string as its own bytes; at most max-text + 1 bytes
//     of a text, enough for the library to tell one longer than its bound)
//   D <count>                 the scan is complete
//   E <reason> <detail>       it failed: connect, login, endpoint, untrusted, failed
//
// Arguments: --connect-ms N  --max-vars N  --max-text N  --max-depth N  --max-nodes N  --pki DIR

const fs = require("fs");
const path = require("path");
const crypto = require("crypto");

const out = fs.createWriteStream(null, { fd: 3 });
const args = parseArgs(process.argv.slice(2));

function parseArgs(argv) {
    const a = { connectMs: 10000, maxVars: 100000, maxText: 4096, maxDepth: 32, maxNodes: 400000, pki: "" };
    const names = {
        "--connect-ms": "connectMs",
        "--max-vars": "maxVars",
        "--max-text": "maxText",
        "--max-depth": "maxDepth",
        "--max-nodes": "maxNodes",
    };
    for (let i = 0; i + 1 < argv.length; i += 2) {
        if (argv[i] === "--pki") a.pki = argv[i + 1];
        else if (names[argv[i]]) a[names[argv[i]]] = Math.max(1, parseInt(argv[i + 1], 10) || 1);
    }
    return a;
}

const hexBytes = (b) => (!b || b.length === 0 ? "-" : b.subarray(0, args.maxText + 1).toString("hex"));
const hex = (s) => (s === null || s === undefined || s === "" ? "-" : hexBytes(Buffer.from(String(s), "utf8")));

let finished = false;
function finish(line) {
    if (finished) return;
    finished = true;
    out.end(line + "\n", () => process.exit(0));
}
const fail = (reason, detail) => finish("E\t" + reason + "\t" + hex(detail || ""));

class ScanError extends Error {
    constructor(reason, detail) {
        super(detail);
        this.reason = reason;
    }
}

function readServer() {
    return new Promise((resolve, reject) => {
        let text = "";
        process.stdin.setEncoding("utf8");
        process.stdin.on("data", (d) => {
            text += d;
            if (text.length > 1 << 20) reject(new ScanError("failed", "server description too long"));
        });
        process.stdin.on("end", () => {
            try {
                resolve(JSON.parse(text.split("\n")[0]));
            } catch (e) {
                reject(new ScanError("failed", "bad server description"));
            }
        });
    });
}

function withTimeout(promise, ms, reason, detail) {
    let timer;
    return Promise.race([
        promise,
        new Promise((_, reject) => {
            timer = setTimeout(() => reject(new ScanError(reason, detail)), ms);
        }),
    ]).finally(() => clearTimeout(timer));
}

const POLICIES = ["None", "Basic128Rsa15", "Basic256", "Basic256Sha256", "Aes128_Sha256_RsaOaep", "Aes256_Sha256_RsaPss"];

function trustedThumbprints(dir) {
    const set = new Set();
    let names = [];
    try {
        names = fs.readdirSync(dir);
    } catch (e) {
        return set;
    }
    for (const name of names.slice(0, 1000)) {
        try {
            const data = fs.readFileSync(path.join(dir, name));
            const der = data.toString("latin1").includes("-----BEGIN") ? new crypto.X509Certificate(data).raw : data;
            set.add(crypto.createHash("sha1").update(der).digest("hex").toUpperCase());
        } catch (e) {
            // not a certificate
        }
    }
    return set;
}

async function main() {
    const server = await readServer();
    const opcua = require("node-opcua-client");
    const { OPCUAClient, MessageSecurityMode, SecurityPolicy, UserTokenType, AttributeIds, BrowseDirection, NodeClassMask } = opcua;

    const mode = [MessageSecurityMode.None, MessageSecurityMode.Sign, MessageSecurityMode.SignAndEncrypt][
        Math.min(2, Math.max(0, server.securityType | 0))
    ];
    const policy = mode === MessageSecurityMode.None ? "None" : POLICIES[Math.min(5, Math.max(0, server.securityPolicy | 0))];
    const connection = { maxRetry: 0, initialDelay: 100, maxDelay: 200 };
    let certificateManager;
    if (args.pki) {
        const { OPCUACertificateManager } = require("node-opcua-certificate-manager");
        certificateManager = new OPCUACertificateManager({ rootFolder: args.pki, automaticallyAcceptUnknownCertificate: true });
    }

    let serverCertificate;
    if (mode !== MessageSecurityMode.None) {
        // The server's certificate comes from its endpoints (asked without security); the
        // credentials go only to a server whose certificate is in the trust folder.
        const discovery = OPCUAClient.create({ connectionStrategy: connection, endpointMustExist: false, clientCertificateManager: certificateManager });
        let endpoints;
        try {
            await withTimeout(discovery.connect(server.address), args.connectMs, "connect", "no answer within the connect limit");
            endpoints = await discovery.getEndpoints();
        } catch (e) {
            throw e instanceof ScanError ? e : new ScanError("connect", e.message);
        } finally {
            discovery.disconnect().catch(() => {});
        }
        const ep = endpoints.find((e) => e.securityMode === mode && e.securityPolicyUri === SecurityPolicy[policy]);
        if (!ep) throw new ScanError("endpoint", "");
        serverCertificate = ep.serverCertificate;
        const der = Buffer.from(serverCertificate);
        const thumbprint = crypto.createHash("sha1").update(der).digest("hex").toUpperCase();
        const trustDir = path.join(args.pki, "trusted", "certs");
        if (!trustedThumbprints(trustDir).has(thumbprint)) {
            let subject = "?";
            try {
                subject = new crypto.X509Certificate(der).subject.replace(/\n/g, ", ");
            } catch (e) {
                // keep "?"
            }
            try {
                const rejected = path.join(args.pki, "rejected", "certs");
                fs.mkdirSync(rejected, { recursive: true });
                fs.writeFileSync(path.join(rejected, thumbprint + ".der"), der);
            } catch (e) {
                // the message still names the certificate
            }
            throw new ScanError("untrusted", "Subject: " + subject + "; Thumbprint (SHA-1): " + thumbprint + "; trust folder: " + trustDir);
        }
    }

    const client = OPCUAClient.create({
        applicationName: "OPC_UA_Search",
        connectionStrategy: connection,
        securityMode: mode,
        securityPolicy: SecurityPolicy[policy],
        serverCertificate,
        endpointMustExist: false,
        keepSessionAlive: false,
        clientCertificateManager: certificateManager,
    });
    try {
        await withTimeout(client.connect(server.address), args.connectMs, "connect", "no answer within the connect limit");
    } catch (e) {
        throw e instanceof ScanError ? e : new ScanError("connect", e.message);
    }

    let identity = { type: UserTokenType.Anonymous };
    if (server.auth === 1) identity = { type: UserTokenType.UserName, userName: server.user || "", password: server.password || "" };
    else if (server.auth === 2) {
        try {
            identity = {
                type: UserTokenType.Certificate,
                certificateData: new crypto.X509Certificate(server.cert || "").raw,
                privateKey: crypto.createPrivateKey(server.key || ""),
            };
        } catch (e) {
            throw new ScanError("login", "the certificate or the private key cannot be read");
        }
    }
    let session;
    try {
        session = await withTimeout(client.createSession(identity), args.connectMs, "connect", "no session within the connect limit");
    } catch (e) {
        client.disconnect().catch(() => {});
        throw e instanceof ScanError ? e : new ScanError("login", e.message);
    }
    await browseAll(session, opcua);
    await session.close().catch(() => {});
    await client.disconnect().catch(() => {});
}

// Browses from the Objects folder breadth first, each node once, and writes the scalar
// variables of the built-in types.
async function browseAll(session, opcua) {
    const { AttributeIds, BrowseDirection, NodeClass, resolveNodeId } = opcua;
    const seen = new Set(["ns=0;i=85"]);
    let level = [resolveNodeId("ObjectsFolder")];
    const variables = [];
    let visited = 1;
    const mask = NodeClass.Object | NodeClass.Variable;
    for (let depth = 0; depth < args.maxDepth && level.length && variables.length < args.maxVars; ++depth) {
        const next = [];
        for (let i = 0; i < level.length; i += 500) {
            const batch = level.slice(i, i + 500).map((nodeId) => ({
                nodeId,
                referenceTypeId: "HierarchicalReferences",
                includeSubtypes: true,
                browseDirection: BrowseDirection.Forward,
                nodeClassMask: mask,
                resultMask: 0x3f,
            }));
            let results = await session.browse(batch);
            for (;;) {
                const more = [];
                for (const r of results) {
                    for (const ref of r.references || []) {
                        const id = ref.nodeId.toString();
                        if (seen.has(id) || visited >= args.maxNodes) continue;
                        seen.add(id);
                        ++visited;
                        next.push(ref.nodeId);
                        if (ref.nodeClass === NodeClass.Variable) variables.push({ nodeId: ref.nodeId, name: ref.displayName && ref.displayName.text });
                    }
                    if (r.continuationPoint && r.continuationPoint.length) more.push(r.continuationPoint);
                }
                if (!more.length) break;
                results = await session.browseNext(more, false);
            }
        }
        level = next;
    }

    const baseType = new Map();
    async function builtIn(dataTypeId) {
        let id = dataTypeId;
        for (let hops = 0; hops < 16 && id; ++hops) {
            if (id.namespace === 0 && typeof id.value === "number" && id.value >= 1 && id.value <= 15) return id.value - 1;
            const key = id.toString();
            if (baseType.has(key)) return baseType.get(key);
            const r = await session.browse({
                nodeId: id,
                referenceTypeId: "HasSubtype",
                includeSubtypes: false,
                browseDirection: BrowseDirection.Inverse,
                resultMask: 0x3f,
            });
            const parent = r.references && r.references[0] && r.references[0].nodeId;
            if (!parent) break;
            const base = await builtIn(parent);
            baseType.set(key, base);
            return base;
        }
        return -1;
    }

    let count = 0;
    const kinds = { 1: 0, 2: 3, 3: 4, 4: 5 };
    for (let i = 0; i < variables.length && count < args.maxVars; i += 1000) {
        const chunk = variables.slice(i, i + 1000);
        const reads = [];
        for (const v of chunk)
            for (const attributeId of [AttributeIds.DataType, AttributeIds.ValueRank, AttributeIds.AccessLevel])
                reads.push({ nodeId: v.nodeId, attributeId });
        const values = await session.read(reads);
        for (let k = 0; k < chunk.length && count < args.maxVars; ++k) {
            const [dt, rank, access] = values.slice(3 * k, 3 * k + 3).map((d) => d.value && d.value.value);
            if (rank !== -1 || !dt) continue;
            const type = await builtIn(dt);
            if (type < 0) continue;
            const id = chunk[k].nodeId;
            const kind = kinds[id.identifierType];
            if (kind === undefined) continue;
            let numeric = 0, text = "-", guid = "-", bytes = "-";
            if (kind === 0) numeric = id.value >>> 0;
            else if (kind === 3) text = hex(id.value);
            else if (kind === 4) guid = String(id.value).replace(/-/g, "");
            else bytes = hexBytes(Buffer.from(id.value));
            out.write(["V", id.namespace, kind, numeric, text, guid, bytes, hex(chunk[k].name), type, (access | 0) & 3].join("\t") + "\n");
            ++count;
        }
    }
    finish("D\t" + count);
}

main().catch((e) => {
    if (e instanceof ScanError) fail(e.reason, e.message);
    else fail("failed", e && e.message);
});
