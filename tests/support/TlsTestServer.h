#pragma once
// An HTTPS server on 127.0.0.1 for tests, with a certificate from a test CA made for the run.
// It answers every request with a body of a given size, in one of these ways:
//   "length"   with a Content-Length header
//   "nolength" without a length, the end marked by closing the connection
//   "chunked"  in chunks
//   "cut"      with a Content-Length header, but the connection closes half-way through the body
//   "missing"  status 404
//   "redirect <url>"  status 302 to url
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace tvk::test {

// The test CA's certificate (a PEM file to hand to the client as its only trusted root).
std::filesystem::path Test_CA_File();

class Tls_Test_Server {
public:
    // san: the name the server's certificate is made out for, "IP:127.0.0.1" or "DNS:<name>".
    Tls_Test_Server(const std::string& mode, std::size_t bodySize, const std::string& san = "IP:127.0.0.1");
    ~Tls_Test_Server();
    Tls_Test_Server(const Tls_Test_Server&) = delete;
    Tls_Test_Server& operator=(const Tls_Test_Server&) = delete;

    int port() const { return port_; }
    std::string host() const;                 // "https://127.0.0.1:<port>"
    std::vector<std::string> requests() const;  // request lines received so far

    // The body the server sends for a size.
    static std::string body(std::size_t size);

private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace tvk::test
