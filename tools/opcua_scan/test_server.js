"use strict";
// An OPC UA server for the tests and the benchmark of the scan, on 127.0.0.1 only.
// Arguments: PORT READY_FILE [EXTRA_VARIABLES]
// Writes "ready" into READY_FILE once it listens. Users: "operator" with password "Pässwort-1".
const fs = require("fs");
const { OPCUAServer } = require("node-opcua-server");
const { OPCUACertificateManager } = require("node-opcua-certificate-manager");
const os = require("os");
const path = require("path");
const { Variant, DataType, StatusCodes, makeAccessLevelFlag } = require("node-opcua-client");

const port = parseInt(process.argv[2], 10);
const readyFile = process.argv[3];
const extra = parseInt(process.argv[4] || "0", 10);

const userManager = {
    isValidUser: (user, password) => user === "operator" && password === "Pässwort-1",
};

async function main() {
    const server = new OPCUAServer({
        port,
        hostname: "127.0.0.1",
        alternateHostname: [],
        allowAnonymous: true,
        userManager,
        // The test clients make their own certificates: the test server takes any of them.
        serverCertificateManager: new OPCUACertificateManager({
            automaticallyAcceptUnknownCertificate: true,
            rootFolder: path.join(os.tmpdir(), "opcua_test_server_pki_" + process.getuid()),
        }),
        serverInfo: { applicationName: "Scan test server" },
        buildInfo: { productName: "ScanTest" },
    });
    await server.initialize();
    const space = server.engine.addressSpace;
    const ns = space.getOwnNamespace();
    const folder = ns.addFolder(space.rootFolder.objects, { browseName: "Plant" });
    const value = (dataType, v) => ({ get: () => new Variant({ dataType, value: v }), set: () => StatusCodes.Good });
    const add = (o) => ns.addVariable(Object.assign({ componentOf: folder }, o));
    add({ nodeId: "ns=1;i=3000000000", browseName: "Big", dataType: "UInt32", value: value(DataType.UInt32, 1) });
    add({ nodeId: "ns=1;s=Температура", browseName: "Temperature", displayName: "Температура", dataType: "Double", value: value(DataType.Double, 1.5) });
    add({ nodeId: "ns=1;g=72962B91-FA75-4AE6-8D28-B404DC7DAF63", browseName: "GuidVar", dataType: "Int16", value: value(DataType.Int16, 2) });
    // Byte-string identifiers (base64 in the node id text): printable "bs3"; "a", a zero byte, "b";
    // bytes that are not UTF-8; the control characters 1, 2, 3.
    const bytes = value(DataType.ByteString, Buffer.from([1]));
    add({ nodeId: "ns=1;b=YnMz", browseName: "BytesText", dataType: "ByteString", value: bytes });
    add({ nodeId: "ns=1;b=YQBi", browseName: "BytesNul", dataType: "ByteString", value: bytes });
    add({ nodeId: "ns=1;b=//54", browseName: "BytesNotUtf8", dataType: "ByteString", value: bytes });
    add({ nodeId: "ns=1;b=AQID", browseName: "BytesControl", dataType: "ByteString", value: bytes });
    // Long texts: string identifiers of 6000 and of 4096 bytes, a display name that crosses 4096
    // bytes inside its last character.
    add({ nodeId: "ns=1;s=" + "I".repeat(6000), browseName: "LongId", dataType: "Int32", value: value(DataType.Int32, 7) });
    add({ nodeId: "ns=1;s=" + "J".repeat(4096), browseName: "Id4096", dataType: "Int32", value: value(DataType.Int32, 8) });
    add({ nodeId: "ns=1;s=LongName", browseName: "LongName", displayName: "L".repeat(4095) + "Ж", dataType: "Int32", value: value(DataType.Int32, 9) });
    add({ nodeId: "ns=1;s=Nameless", browseName: "Nameless", displayName: "", dataType: "Boolean", value: value(DataType.Boolean, true) });
    add({ nodeId: "ns=1;s=ReadOnly", browseName: "ReadOnly", dataType: "Int32", accessLevel: makeAccessLevelFlag("CurrentRead"), userAccessLevel: makeAccessLevelFlag("CurrentRead"), value: value(DataType.Int32, 3) });
    add({ nodeId: "ns=1;s=WriteOnly", browseName: "WriteOnly", dataType: "Int32", accessLevel: makeAccessLevelFlag("CurrentWrite"), userAccessLevel: makeAccessLevelFlag("CurrentWrite"), value: value(DataType.Int32, 4) });
    add({ nodeId: "ns=1;s=ReadWrite", browseName: "ReadWrite", dataType: "Float", accessLevel: makeAccessLevelFlag("CurrentRead | CurrentWrite"), userAccessLevel: makeAccessLevelFlag("CurrentRead | CurrentWrite"), value: value(DataType.Float, 5) });
    add({ nodeId: "ns=1;s=Interval", browseName: "Interval", dataType: "Duration", value: value(DataType.Double, 6) });
    add({ nodeId: "ns=1;s=Array", browseName: "Array", dataType: "Int32", valueRank: 1, arrayDimensions: [2], value: value(DataType.Int32, [1, 2]) });
    if (extra > 0) {
        const bulk = ns.addFolder(space.rootFolder.objects, { browseName: "Bulk" });
        for (let i = 0; i < extra; ++i)
            ns.addVariable({ componentOf: bulk, nodeId: "ns=1;s=bulk." + i, browseName: "bulk" + i, dataType: "Int32", value: value(DataType.Int32, i) });
    }
    await server.start();
    fs.writeFileSync(readyFile, "ready");
}

main().catch((e) => {
    process.stderr.write(String(e && e.stack) + "\n");
    process.exit(1);
});
