#pragma once
// The OPC UA server of the scan tests (opcua_scan/test_server.js beside the program, on
// node-opcua-server), listening on 127.0.0.1 at a free port while the object lives.
#include <filesystem>
#include <string>

namespace tvk::test {

class OpcUaTestServer {
public:
    // extra: further Int32 variables in the folder "Bulk".
    explicit OpcUaTestServer(int extra = 0);
    ~OpcUaTestServer();
    bool ready() const { return ready_; }
    int port() const { return port_; }
    std::string url() const { return "opc.tcp://127.0.0.1:" + std::to_string(port_); }

    // A free TCP port on 127.0.0.1 (nothing listens there once it is returned).
    static int free_port();
    // The node program and the folder of the scan helper, empty when they are missing.
    static std::string node();
    static std::filesystem::path helper_dir();

private:
    int pid_ = -1;
    int port_ = 0;
    bool ready_ = false;
    std::filesystem::path readyFile_;
};

}  // namespace tvk::test
