/*
 * Starts the server script under node as a child process and waits until it signals readiness by
 * creating a file whose path it was given. When node, the script or its modules are missing,
 * nothing is started and ready() stays false, so a test has to ask ready() before it uses url().
 * The destructor kills the child and removes the file.
 */
#include "support/OpcUaTestServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <csignal>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tvk::test {

// Binds to port 0, reads the port the system chose and closes the socket so that another process
// can bind it. Gives 0 when binding fails.
int OpcUaTestServer::free_port() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(fd);
    return port;
}

std::string OpcUaTestServer::node() {
    for (const char* p : {"/usr/bin/node", "/usr/bin/nodejs", "/usr/local/bin/node"})
        if (access(p, X_OK) == 0) return p;
    return {};
}

std::filesystem::path OpcUaTestServer::helper_dir() { return std::filesystem::path(TVK_BUILD_DIR) / "opcua_scan"; }

OpcUaTestServer::OpcUaTestServer(int extra) {
    const std::string n = node();
    const auto script = helper_dir() / "test_server.js";
    if (n.empty() || !std::filesystem::exists(script) || !std::filesystem::exists(helper_dir() / "node_modules")) return;
    port_ = free_port();
    // Process id and port keep test processes running side by side from sharing a file. One left
    // by an earlier run is removed, as it would pass for readiness at once.
    readyFile_ = std::filesystem::temp_directory_path() / ("opcua_ready_" + std::to_string(getpid()) + "_" + std::to_string(port_));
    std::filesystem::remove(readyFile_);
    std::vector<std::string> args = {n, script.string(), std::to_string(port_), readyFile_.string(), std::to_string(extra)};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    if (posix_spawn(&pid, n.c_str(), &fa, nullptr, argv.data(), environ) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&fa);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Ends in one of three ways: the file appears, the child exits, or 60 seconds pass. After the
    // last, pid_ is kept so that the destructor still kills the child.
    while (pid_ > 0 && std::chrono::steady_clock::now() < until) {
        if (std::filesystem::exists(readyFile_)) {
            ready_ = true;
            break;
        }
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            // waitpid has reaped the child here, so its id may be given to another process; -1
            // keeps the destructor from killing that one.
            pid_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

OpcUaTestServer::~OpcUaTestServer() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    // With an error code remove does not throw, which matters in a destructor; the path is empty
    // when nothing was started.
    std::error_code ec;
    std::filesystem::remove(readyFile_, ec);
}

}  // namespace tvk::test
