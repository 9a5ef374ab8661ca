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
    add({ nodeId: "ns=1;b=AQID", browseName: "BytesVar", dataType: "ByteString", value: value(DataType.ByteString, Buffer.from([1])) });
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
