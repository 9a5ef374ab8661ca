#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: answers every request with one fixed reply (or
// never answers), and keeps the head of each request it received.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tvk::test {

class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool silent = false;   // accept the connection, read the request, never answer
    };

    explicit LocalHttpServer(Reply reply);
    ~LocalHttpServer();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/"
    std::string base_url() const;
    // The request heads received so far (request line and headers, up to the blank line).
    std::vector<std::string> requests() const;

private:
    void serve();
    void answer(int fd);

    Reply reply_;
    int listen_fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace tvk::test
