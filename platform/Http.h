#pragma once
// HTTP and HTTPS over libcurl with OpenSSL. Peer certificate and host name are always verified
// (against the system's certificates, or a CA file given by the caller), TLS 1.2 at least, and
// every transfer has a connect time-out and a stall or total time-out, so a dead or hostile
// server cannot freeze the window or fill the memory.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tvk::http {

struct Options {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 0;          // 0: no total limit (downloads use the stall limit)
    long stallTimeoutMs = 30000;      // abort when fewer than 1 byte/s flow for this long
    std::string caFile;               // empty: the system's certificates
    std::vector<std::string> headers; // extra request headers, "Name: value"
    std::string userAgent;            // empty: none sent
    bool http10 = false;              // speak HTTP/1.0 (one request, connection closed after it)
    bool noProxy = false;             // connect to the server itself, whatever proxy the environment names
    bool httpsOnly = false;           // the transfer, and any redirect, may speak HTTPS only
};

struct Response {
    bool ok = false;            // a complete answer arrived (any status)
    long status = 0;            // HTTP status
    std::string body;           // at most maxBytes of the body
    bool truncated = false;     // the body was longer than maxBytes
    std::string error;          // transport error in plain words, when !ok
};

// GET that keeps only the first maxBytes of the body.
Response get(const std::string& url, std::size_t maxBytes, const Options& opt = {});

// Progress: bytes so far and the total (0 when the server sent no length). Return false to cancel.
using Progress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

struct DownloadResult {
    bool ok = false;
    long status = 0;
    std::uint64_t bytes = 0;
    std::string error;
};

// Downloads into a temporary file beside target and renames it over target only when the
// transfer is complete and the status is 2xx; otherwise target is left as it was and no
// partial file remains.
DownloadResult download(const std::string& url, const std::filesystem::path& target, const Progress& progress,
                        const Options& opt = {});

}  // namespace tvk::http
