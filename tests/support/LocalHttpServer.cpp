/*
 * One background thread accepts connections and answers them one after the other, so a slow or
 * silent exchange holds up the next client. The constructor returns with the socket already
 * listening, and a client may connect at once. The destructor raises stop_, which the waits look
 * at every 50 ms, and joins the thread; the mutex guards the request list shared with the test's
 * thread.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace tvk::test {

namespace {

const char* reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Waits up to ms for fd to become readable, or for stop.
bool wait_readable(int fd, const std::atomic<bool>& stop, int ms) {
    // Waits in slices of 50 ms so that a stop is noticed soon. A closed connection counts as
    // readable too, and recv then returns 0.
    for (int waited = 0; waited < ms && !stop; waited += 50) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) > 0) return true;
    }
    return false;
}

}  // namespace

LocalHttpServer::LocalHttpServer(Reply reply) : reply_(std::move(reply)) {
    listen_fd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listen_fd_ < 0) throw std::runtime_error("no socket");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads back which.
    a.sin_port = 0;
    socklen_t len = sizeof a;
    if (bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listen_fd_, 8) != 0 ||
        getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    port_ = ntohs(a.sin_port);
    // Started last, because serve() uses the listening socket at once.
    thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The flag must come before the join, or the thread would not end; the socket is closed after
    // it, when nothing uses it any more.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    close(listen_fd_);
}

std::string LocalHttpServer::base_url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

std::vector<std::string> LocalHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void LocalHttpServer::serve() {
    while (!stop_) {
        if (!wait_readable(listen_fd_, stop_, 100)) continue;
        const int fd = accept(listen_fd_, nullptr, nullptr);
        if (fd < 0) continue;
        answer(fd);
        close(fd);
    }
}

void LocalHttpServer::answer(int fd) {
    std::string head;
    char buf[1024];
    // The whole head is searched each time, since the blank line may be split between two reads. A
    // client that stalls for 5 seconds or sends 64 KiB without a blank line ends the reading.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && wait_readable(fd, stop_, 5000)) {
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, static_cast<size_t>(n));
    }
    {
        // Recorded before the reply goes out, so a client that has its answer finds its request in
        // requests(). Without a blank line the text is kept whole.
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(head.substr(0, head.find("\r\n\r\n")));
    }
    if (reply_.silent) {
        // Keeps the connection open, discarding what arrives, until the client closes it or the
        // server stops.
        while (!stop_)
            if (wait_readable(fd, stop_, 100) && recv(fd, buf, sizeof buf, 0) <= 0) break;
        return;
    }
    const std::string out = "HTTP/1.0 " + std::to_string(reply_.status) + " " + reason(reply_.status) +
                            "\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(reply_.body.size()) +
                            "\r\nConnection: close\r\n\r\n" + reply_.body;
    size_t sent = 0;
    while (sent < out.size()) {
        // send may take only a part, hence the loop. MSG_NOSIGNAL turns a client that has gone
        // into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace tvk::test
