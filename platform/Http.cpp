/*
 * Fetches a URL over HTTP or HTTPS with libcurl, either into a capped string or into a file. Both
 * calls build a Handle, let apply set the shared options, add their own write callback and run the
 * transfer in the calling thread. The callbacks steer it by their return value: a short count or a
 * non-zero progress result makes curl stop. A download goes to a temporary file that takes the
 * target's name only after everything succeeded. Failures come back in the result's error text.
 */
#include "platform/Http.h"

#include <cstdio>
#include <mutex>
#include <string>

#include <curl/curl.h>
#include <unistd.h>

namespace tvk::http {

namespace {

// curl's global setup must run before the first handle is made, and call_once keeps threads from
// running it at the same time.
void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Owns what a transfer needs until it ends: curl keeps only pointers to the header list and to
// errbuf, so both must outlive the perform call.
struct Handle {
    CURL* h = nullptr;
    curl_slist* headers = nullptr;
    char errbuf[CURL_ERROR_SIZE] = {0};
    Handle() { global_init(); h = curl_easy_init(); }
    ~Handle() {
        if (headers) curl_slist_free_all(headers);
        if (h) curl_easy_cleanup(h);
    }
};

void apply(Handle& c, const std::string& url, const Options& opt) {
    curl_easy_setopt(c.h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c.h, CURLOPT_ERRORBUFFER, c.errbuf);
    // Keeps curl from using signals for timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(c.h, CURLOPT_NOSIGNAL, 1L);
    const char* protocols = opt.httpsOnly ? "https" : "http,https";
    curl_easy_setopt(c.h, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(c.h, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    // A redirect is not followed: its 3xx status comes back as the answer. The redirect protocols
    // above would matter only if this were turned on.
    curl_easy_setopt(c.h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c.h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c.h, CURLOPT_SSL_VERIFYHOST, 2L);
    // This sets the lowest version allowed, so TLS 1.3 can still be agreed on.
    curl_easy_setopt(c.h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!opt.caFile.empty()) curl_easy_setopt(c.h, CURLOPT_CAINFO, opt.caFile.c_str());
    curl_easy_setopt(c.h, CURLOPT_CONNECTTIMEOUT_MS, opt.connectTimeoutMs);
    if (opt.totalTimeoutMs > 0) curl_easy_setopt(c.h, CURLOPT_TIMEOUT_MS, opt.totalTimeoutMs);
    if (opt.stallTimeoutMs > 0) {
        curl_easy_setopt(c.h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // curl counts whole seconds here, so the time is rounded up: 1500 ms gives 2. Rounded
        // down, 200 ms would give 0, which turns the stall check off.
        curl_easy_setopt(c.h, CURLOPT_LOW_SPEED_TIME, (opt.stallTimeoutMs + 999) / 1000);
    }
    if (opt.http10) curl_easy_setopt(c.h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    // An empty string, unlike an unset option, also overrides proxy settings from the environment.
    if (opt.noProxy) curl_easy_setopt(c.h, CURLOPT_PROXY, "");
    if (!opt.userAgent.empty()) curl_easy_setopt(c.h, CURLOPT_USERAGENT, opt.userAgent.c_str());
    for (const auto& hd : opt.headers) c.headers = curl_slist_append(c.headers, hd.c_str());
    if (c.headers) curl_easy_setopt(c.h, CURLOPT_HTTPHEADER, c.headers);
}

std::string describe(CURLcode rc, const Handle& c) {
    std::string s = curl_easy_strerror(rc);
    if (c.errbuf[0]) s += std::string(": ") + c.errbuf;
    return s;
}

struct Sink {
    std::string* body;
    std::size_t max;
    bool truncated = false;
};

// With max 10 and 8 bytes held, a piece of 5 adds 2 and sets truncated. A body of exactly max
// bytes fits and is not marked.
size_t write_capped(char* ptr, size_t size, size_t nmemb, void* ud) {
    auto* s = static_cast<Sink*>(ud);
    size_t n = size * nmemb;
    size_t room = s->max > s->body->size() ? s->max - s->body->size() : 0;
    if (n > room) {
        s->body->append(ptr, room);
        s->truncated = true;
        return 0;  // enough read: stop the transfer
    }
    s->body->append(ptr, n);
    return n;
}

struct FileSink {
    FILE* f;
    std::uint64_t bytes = 0;
};

size_t write_file(char* ptr, size_t size, size_t nmemb, void* ud) {
    auto* s = static_cast<FileSink*>(ud);
    // fwrite counts items, so the product gives bytes. On a full disk it falls short of what curl
    // handed over, and curl ends the transfer with a write error.
    size_t n = fwrite(ptr, size, nmemb, s->f) * size;
    s->bytes += n;
    return n;
}

// An empty progress function lets the transfer go on; one that returns false cancels it. The total
// is 0 while the server has not told the size.
int progress_cb(void* ud, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* p = static_cast<const Progress*>(ud);
    if (!*p) return 0;
    return (*p)(static_cast<std::uint64_t>(dlnow), static_cast<std::uint64_t>(dltotal)) ? 0 : 1;
}

}  // namespace

// ok means that the transfer worked, not that the server agreed: a 404 also sets it, with the
// error page in body, so callers must look at status too.
Response get(const std::string& url, std::size_t maxBytes, const Options& opt) {
    Response r;
    Handle c;
    if (!c.h) {
        r.error = "the HTTP client could not be set up";
        return r;
    }
    apply(c, url, opt);
    Sink sink{&r.body, maxBytes};
    curl_easy_setopt(c.h, CURLOPT_WRITEFUNCTION, write_capped);
    curl_easy_setopt(c.h, CURLOPT_WRITEDATA, &sink);
    CURLcode rc = curl_easy_perform(c.h);
    curl_easy_getinfo(c.h, CURLINFO_RESPONSE_CODE, &r.status);
    r.truncated = sink.truncated;
    // The write error that write_capped causes at the limit counts as success; any other write
    // error does not.
    if (rc == CURLE_OK || (rc == CURLE_WRITE_ERROR && sink.truncated)) {
        r.ok = true;
    } else {
        r.error = describe(rc, c);
    }
    return r;
}

DownloadResult download(const std::string& url, const std::filesystem::path& target, const Progress& progress,
                        const Options& opt) {
    DownloadResult r;
    std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
    // The temporary file is in the target's folder because rename cannot cross file systems.
    // mkstemp fills in the six X in place, so tmpl then holds the real name.
    std::string tmpl = (dir / ("." + target.filename().string() + ".part.XXXXXX")).string();
    int fd = mkstemp(tmpl.data());
    if (fd < 0) {
        r.error = "cannot create a file in " + dir.string();
        return r;
    }
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        // Once fdopen succeeds, fclose closes fd as well; only on this path must it be closed
        // directly.
        close(fd);
        unlink(tmpl.c_str());
        r.error = "cannot create a file in " + dir.string();
        return r;
    }
    Handle c;
    apply(c, url, opt);
    FileSink sink{f};
    curl_easy_setopt(c.h, CURLOPT_WRITEFUNCTION, write_file);
    curl_easy_setopt(c.h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c.h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c.h, CURLOPT_XFERINFOFUNCTION, progress_cb);
    curl_easy_setopt(c.h, CURLOPT_XFERINFODATA, &progress);
    // A status of 400 or above fails the transfer, so an error page does not end up in the file.
    curl_easy_setopt(c.h, CURLOPT_FAILONERROR, 1L);
    CURLcode rc = curl_easy_perform(c.h);
    curl_easy_getinfo(c.h, CURLINFO_RESPONSE_CODE, &r.status);
    // The data must be on disk before the rename, or a crash could leave the target's name on an
    // incomplete file. Closing is a separate step so that it happens even when flushing failed.
    bool flushed = fflush(f) == 0 && fsync(fileno(f)) == 0;
    bool closed = fclose(f) == 0;
    r.bytes = sink.bytes;
    if (rc != CURLE_OK) {
        // The callback's stop is reported as a cancellation, not as a curl error.
        r.error = rc == CURLE_ABORTED_BY_CALLBACK ? "the download was cancelled" : describe(rc, c);
    } else if (r.status < 200 || r.status > 299) {
        r.error = "the server answered with status " + std::to_string(r.status) + ", not with the file";
    } else if (!flushed || !closed) {
        r.error = "the file could not be written completely";
    } else if (std::rename(tmpl.c_str(), target.c_str()) != 0) {
        r.error = "cannot replace " + target.string();
    } else {
        r.ok = true;
        return r;
    }
    // Every failure after the transfer arrives here, so the temporary file goes and an existing
    // target stays as it was.
    unlink(tmpl.c_str());
    return r;
}

}  // namespace tvk::http
