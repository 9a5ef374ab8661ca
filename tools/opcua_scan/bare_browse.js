"use strict";
// The benchmark's reference: the same browse as opcua_scan.js with node-opcua-client alone
// (Objects folder breadth first, each node once, then DataType, ValueRank and AccessLevel of
// every variable), printing only the number of variables. Argument: the server URL.
const { OPCUAClient, AttributeIds, BrowseDirection, NodeClass, resolveNodeId } = require("node-opcua-client");

async function main() {
    const client = OPCUAClient.create({ endpointMustExist: false, connectionStrategy: { maxRetry: 0 } });
    await client.connect(process.argv[2]);
    const session = await client.createSession();
    const seen = new Set();
    const variables = [];
    let level = [resolveNodeId("ObjectsFolder")];
    while (level.length) {
        const next = [];
        for (let i = 0; i < level.length; i += 500) {
            let results = await session.browse(level.slice(i, i + 500).map((nodeId) => ({
                nodeId, referenceTypeId: "HierarchicalReferences", includeSubtypes: true,
                browseDirection: BrowseDirection.Forward, nodeClassMask: NodeClass.Object | NodeClass.Variable, resultMask: 0x3f,
            })));
            for (;;) {
                const more = [];
                for (const r of results) {
                    for (const ref of r.references || []) {
                        const id = ref.nodeId.toString();
                        if (seen.has(id)) continue;
                        seen.add(id);
                        next.push(ref.nodeId);
                        if (ref.nodeClass === NodeClass.Variable) variables.push(ref.nodeId);
                    }
                    if (r.continuationPoint && r.continuationPoint.length) more.push(r.continuationPoint);
                }
                if (!more.length) break;
                results = await session.browseNext(more, false);
            }
        }
        level = next;
    }
    let scalars = 0;
    for (let i = 0; i < variables.length; i += 1000) {
        const reads = [];
        for (const nodeId of variables.slice(i, i + 1000))
            for (const attributeId of [AttributeIds.DataType, AttributeIds.ValueRank, AttributeIds.AccessLevel])
                reads.push({ nodeId, attributeId });
        const values = await session.read(reads);
        for (let k = 1; k < values.length; k += 3) if (values[k].value.value === -1) ++scalars;
    }
    await session.close();
    await client.disconnect();
    process.stderr.write(scalars + "\n");
}
main().then(() => process.exit(0), (e) => { process.stderr.write(String(e) + "\n"); process.exit(1); });
