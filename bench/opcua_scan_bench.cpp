// A scan of a test server with 10,000 further variables through the scan library (load, begin,
// every variable returned, List_Var and the scan table filled) beside a bare node-opcua-client
// script doing the same browse, whole runs, and the ratio of the two.
#include "editors/network/UOPC_UA_Scan_Server.h"
#include "platform/UiServices.h"
#include "shell/ULanguage.h"
#include "support/OpcUaTestServer.cpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tvk;

namespace {

double seconds(const std::function<void()>& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    Load_Default_Texts();
    Exe_Dir = TVK_BUILD_DIR;
    test::OpcUaTestServer server(10000);
    if (!server.ready()) {
        std::printf("opcua_scan_bench: node with node-opcua-server is not installed beside the program\n");
        return 1;
    }
    const std::string node = test::OpcUaTestServer::node();
    const std::string bare = (test::OpcUaTestServer::helper_dir() / "bare_browse.js").string();
    std::vector<double> ours, reference;
    size_t rows = 0;
    for (int run = 0; run < 5; ++run) {
        ours.push_back(seconds([&] {
            OPC_UA_Scan_Server scan;
            scan.Server.server_address = server.url();
            scan.Show();
            scan.Scan_Now();
            rows = scan.List_Var.size();
        }));
        reference.push_back(seconds([&] {
            RunResult r = ui().run_program(node, {bare, server.url()}, true, 120000, 5);
            if (!r.finished || r.exitCode != 0) std::printf("bare browse failed\n");
        }));
    }
    const double a = median(ours), b = median(reference);
    std::printf("scan through the library: %zu variables, median %.3f s of 5 runs\n", rows, a);
    std::printf("bare node-opcua-client browse: median %.3f s of 5 runs\n", b);
    std::printf("ratio %.2f (target at most 1.20)\n", a / b);
    return 0;
}
