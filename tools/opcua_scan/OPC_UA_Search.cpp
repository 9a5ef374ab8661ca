// The OPC UA scan library: opcua_client_begin browses one server through our helper script
// (opcua_scan/opcua_scan.js beside the library, on node-opcua-client), opcua_return_variable
// hands out the variables it found.
//
// The helper runs under node, started by absolute path with an argument vector; the server
// (credentials included) goes to it as one JSON line on its standard input, and the variables
// come back one line each on a pipe of their own (its file descriptor 3), each text as its
// bytes in hexadecimal and at most one byte beyond the bound of a text. Its standard output
// and error, where the OPC UA stack prints its warnings, are discarded. The helper has 10 s to
// connect and 120 s for the whole scan; it is killed at its limit or when the scan is cancelled.
#include "editors/network/OPC_UA_Search_Api.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using tvk::opcua_server_to_discover;
using tvk::opcua_structure;

extern "C" {
__attribute__((visibility("default"))) std::int32_t opcua_client_begin(opcua_server_to_discover server);
__attribute__((visibility("default"))) void opcua_return_variable(opcua_structure* variable, std::int32_t index);
__attribute__((visibility("default"))) void opcua_client_cancel(void);
__attribute__((visibility("default"))) const char* opcua_last_error(void);
__attribute__((visibility("default"))) std::int32_t opcua_left_out(void);
}

namespace {

// The helper itself keeps this limit, which it gets as an argument; the limit for the whole scan
// is kept by run_helper.
constexpr int Connect_Limit_Ms = 10000;
constexpr int Scan_Limit_Ms = 120000;
constexpr std::size_t Max_Line = 64 * 1024;

// The texts live beside the record, whose pointers stay unset here. opcua_return_variable sets
// them in the caller's copy, so the vector may move its elements while it grows.
struct Found {
    opcua_structure rec{};
    std::string name, str, bytes;
};

std::mutex scan_mutex;             // one scan at a time
std::vector<Found> found;          // the variables of the last scan
std::int32_t left_out = 0;         // the variables it left out: their identifier is no text
std::string last_error;
// The running helper, 0 when there is none. It and cancelled are atomic because a cancel comes
// from another thread while opcua_client_begin is still busy.
std::atomic<pid_t> helper_pid{0};
std::atomic<bool> cancelled{false};

std::string folder_of(const std::string& file) {
    auto slash = file.rfind('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

// Asks the loader which file holds opcua_client_begin, which is this library, and resolves links
// so that the helper is looked for beside the real file. Empty on failure, which run_helper
// reports as a missing scanner.
std::string library_folder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&opcua_client_begin), &info) || !info.dli_fname) return {};
    char real[PATH_MAX];
    if (!realpath(info.dli_fname, real)) return {};
    return folder_of(real);
}

// A relative path is refused, so the program started never depends on the current folder.
bool executable(const std::string& p) {
    struct stat st {};
    return !p.empty() && p[0] == '/' && stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), X_OK) == 0;
}

bool readable(const std::string& p) {
    struct stat st {};
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string node_program() {
    const char* candidates[] = {
#ifdef OPC_UA_SEARCH_NODE
        OPC_UA_SEARCH_NODE,
#endif
        "/usr/bin/node", "/usr/bin/nodejs", "/usr/local/bin/node"};
    // The path set at build time, if there is one, is tried first; PATH is not searched.
    for (const char* c : candidates)
        if (executable(c)) return c;
    return {};
}

// Where the scanner keeps its own certificate and the servers' certificates it trusts.
std::string pki_folder(const std::string& libFolder) {
    // Values that are not absolute paths are passed over: first XDG_DATA_HOME, then HOME, and last
    // a folder beside the library.
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (data && data[0] == '/') return std::string(data) + "/OPC_UA_Search/pki";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/OPC_UA_Search/pki";
    return libFolder + "/opcua_pki";
}

std::string text_of(const char* p) {
    if (!p) return {};
    // strnlen stops at the bound, so a field without a terminating zero is not read beyond it.
    return std::string(p, strnlen(p, tvk::OPC_UA_Scan_Max_Text));
}

std::string json_text(const std::string& s) {
    std::string r = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            r += '\\';
            r += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            r += buf;
        } else {
            r += static_cast<char>(c);
        }
    }
    return r + "\"";
}

std::string server_json(const opcua_server_to_discover& s) {
    return "{\"address\":" + json_text(text_of(s.server_address)) + ",\"auth\":" + std::to_string(s.user_pass_auth_flag) +
           ",\"user\":" + json_text(text_of(s.username)) + ",\"password\":" + json_text(text_of(s.password)) +
           ",\"cert\":" + json_text(text_of(s.cert)) + ",\"key\":" + json_text(text_of(s.priv_key)) +
           ",\"securityType\":" + std::to_string(s.security_type) +
           ",\"securityPolicy\":" + std::to_string(s.security_policy) + "}\n";
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A text field of a result line: its bytes in hexadecimal, "-" for none. At most one byte
// more than Max_Text is kept, which tells a longer text.
std::string unhex(const std::string& h) {
    std::string r;
    if (h == "-") return r;
    // Stops at the first pair that is not hexadecimal and keeps what came before; a single last
    // digit is dropped. "4142" gives "AB". The <= lets in the one byte beyond the bound that marks
    // a text as too long.
    for (std::size_t i = 0; i + 1 < h.size() && r.size() <= tvk::OPC_UA_Scan_Max_Text; i += 2) {
        int a = hex_digit(h[i]), b = hex_digit(h[i + 1]);
        if (a < 0 || b < 0) break;
        r += static_cast<char>(a * 16 + b);
    }
    return r;
}

// A decimal number from 0 to max. Anything else gives 0 and is not clamped: "65536" with a max of
// 65535 becomes 0. Testing against max after each digit keeps v from overflowing with the limits
// used here.
unsigned long long number(const std::string& s, unsigned long long max) {
    if (s.empty() || s.size() > 20) return 0;
    unsigned long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + static_cast<unsigned>(c - '0');
        if (v > max) return 0;
    }
    return v;
}

// Empty fields are kept, and even an empty line gives one field, so run_helper may read f[0]
// without a test.
std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> f;
    std::size_t b = 0;
    for (;;) {
        std::size_t e = line.find('\t', b);
        f.push_back(line.substr(b, e == std::string::npos ? std::string::npos : e - b));
        if (e == std::string::npos) break;
        b = e + 1;
    }
    return f;
}

// One variable line; false when it is not well formed. A variable whose string or byte-string
// identifier is no text is left out and counted.
bool take_variable(const std::vector<std::string>& f) {
    // The fields are the mark "V", namespace, identifier type, then the identifier as number,
    // string, GUID and byte string, and last the display name, data type and access level.
    if (f.size() != 10) return false;
    Found v;
    v.rec.nameSpaceIndex = static_cast<std::uint16_t>(number(f[1], 65535));
    v.rec.identifierType = static_cast<std::uint16_t>(number(f[2], 5));
    v.rec.numeric = static_cast<std::uint32_t>(number(f[3], 0xFFFFFFFFull));
    v.str = unhex(f[4]);
    if (f[5].size() == 32) {
        // Reads digits of the GUID as one number, a bad digit counting as 0. The 32 digits split
        // into 8, 4, 4 and eight pairs; the last pair, b = 7, is at 16 + 14 = 30.
        auto part = [&](std::size_t at, std::size_t digits) {
            unsigned long v2 = 0;
            for (std::size_t i = at; i < at + digits; ++i) v2 = v2 * 16 + static_cast<unsigned>(std::max(0, hex_digit(f[5][i])));
            return v2;
        };
        v.rec.guide1 = static_cast<std::uint32_t>(part(0, 8));
        v.rec.guide2 = static_cast<std::uint16_t>(part(8, 4));
        v.rec.guide3 = static_cast<std::uint16_t>(part(12, 4));
        for (int b = 0; b < 8; ++b) v.rec.guide4[b] = static_cast<std::uint8_t>(part(16 + 2 * static_cast<std::size_t>(b), 2));
    }
    v.bytes = unhex(f[6]);
    // Type 3 is the string identifier and type 5 the byte string. For the other types id is not
    // looked at.
    const std::string& id = v.rec.identifierType == 3 ? v.str : v.bytes;
    if ((v.rec.identifierType == 3 || v.rec.identifierType == 5) && !tvk::OPC_UA_Id_Is_Text(id)) {
        // The line itself was well formed, hence true; the variable is missing from found and from
        // the count that the scan returns.
        ++left_out;
        return true;
    }
    v.name = tvk::OPC_UA_Bounded_Name(unhex(f[7]));
    v.rec.dataType = static_cast<std::int32_t>(number(f[8], 14));
    v.rec.accessLevel = static_cast<std::uint8_t>(number(f[9], 3));
    found.push_back(std::move(v));
    return true;
}

// An unknown reason becomes the general failure. The codes must stay below 0, since run_helper
// tells them by their sign from a number of variables.
std::int32_t reason_code(const std::string& reason) {
    if (reason == "connect") return tvk::OPC_UA_Scan_No_Connection;
    if (reason == "login") return tvk::OPC_UA_Scan_Login_Refused;
    if (reason == "endpoint") return tvk::OPC_UA_Scan_No_Endpoint;
    if (reason == "untrusted") return tvk::OPC_UA_Scan_Untrusted_Server;
    return tvk::OPC_UA_Scan_Failed;
}

// Writes all of text to fd without the process being stopped by SIGPIPE when the helper is gone.
bool write_all(int fd, const std::string& text) {
    sigset_t pipe_set, old;
    sigemptyset(&pipe_set);
    sigaddset(&pipe_set, SIGPIPE);
    // With the signal blocked in this thread, a write to a closed pipe fails with EPIPE and leaves
    // SIGPIPE pending.
    pthread_sigmask(SIG_BLOCK, &pipe_set, &old);
    std::size_t done = 0;
    bool ok = true;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    timespec zero{0, 0};
    // Takes the pending SIGPIPE away before the old mask returns; otherwise it would be delivered
    // at that moment and could end the process.
    while (sigtimedwait(&pipe_set, nullptr, &zero) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return ok;
}

// Starts the helper, sends it the server, and collects its lines until "D" (done), "E" (error),
// the end of the pipe, a cancel or the time limit. Returns the number of variables kept, or a
// negative code. The caller holds scan_mutex and has reset the results.
std::int32_t run_helper(const opcua_server_to_discover& server) {
    const std::string folder = library_folder();
    const std::string node = node_program();
    const std::string script = folder + "/opcua_scan/opcua_scan.js";
    const std::string stack = folder + "/opcua_scan/node_modules/node-opcua-client/package.json";
    if (folder.empty() || node.empty() || !readable(script) || !readable(stack)) {
        last_error = node.empty()        ? "node was not found"
                     : !readable(script) ? "the helper " + script + " was not found"
                                         : "the npm packages of the helper are not installed (npm ci in " + folder + "/opcua_scan)";
        return tvk::OPC_UA_Scan_Scanner_Missing;
    }
    int in[2], out[2];
    // Close-on-exec keeps the helper from inheriting the original descriptors. If it held the
    // writing end of its own input, it would never see that input end.
    if (pipe2(in, O_CLOEXEC) != 0) return tvk::OPC_UA_Scan_Failed;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return tvk::OPC_UA_Scan_Failed;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Input comes first because in[0] may itself be descriptor 3, which the next action
    // overwrites. Both copies are made before 1 and 2 are redirected, for the same reason. A
    // duplicated descriptor loses the close-on-exec flag and so reaches the helper.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string pki = pki_folder(folder);
    const std::vector<std::string> args = {node, script, "--connect-ms", std::to_string(Connect_Limit_Ms),
                                           "--max-vars", std::to_string(tvk::OPC_UA_Scan_Max_Vars),
                                           "--max-text", std::to_string(tvk::OPC_UA_Scan_Max_Text), "--pki", pki};
    // These pointers lead into args, which must therefore stay alive and unchanged until
    // posix_spawn has returned.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, node.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The helper's ends are closed here; while this process kept out[1] open, the read below would
    // never report that the helper had ended.
    close(in[0]);
    close(out[1]);
    if (spawned != 0) {
        close(in[1]);
        close(out[0]);
        last_error = "node could not be started";
        return tvk::OPC_UA_Scan_Scanner_Missing;
    }
    // The pid is published before the flag is tested, while opcua_client_cancel sets the flag
    // before it reads the pid. Whichever way the two threads interleave, one of them sees the
    // other and kills the helper.
    helper_pid = pid;
    if (cancelled) kill(pid, SIGKILL);
    // The result isn't needed: if the helper is already gone, the reading loop finds its pipe
    // closed. Closing in[1] then marks the end of the request.
    write_all(in[1], server_json(server));
    close(in[1]);

    // The steady clock keeps the limit independent of changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Scan_Limit_Ms);
    std::int32_t result = tvk::OPC_UA_Scan_Failed;
    bool ended = false;
    std::string pending;
    char buf[65536];
    while (!ended) {
        if (cancelled) {
            result = tvk::OPC_UA_Scan_Cancelled;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            result = tvk::OPC_UA_Scan_Time_Limit;
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        // Waits at most 100 ms at a time, so that a cancel and the deadline are noticed even when
        // the helper sends nothing.
        int r = poll(&p, 1, 100);
        if (r < 0 && errno != EINTR) break;
        if (r <= 0) continue;
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the helper ended without its last line
        pending.append(buf, static_cast<std::size_t>(n));
        std::size_t start = 0, nl;
        // A read may end in the middle of a line. Only complete lines are taken; the rest stays in
        // pending and is continued by the next read.
        while ((nl = pending.find('\n', start)) != std::string::npos) {
            const std::vector<std::string> f = split_tabs(pending.substr(start, nl - start));
            start = nl + 1;
            // A malformed variable line is skipped without ending the scan, and lines beyond the
            // limit are ignored while the loop goes on to wait for "D" or "E".
            if (f[0] == "V" && static_cast<std::int32_t>(found.size()) < tvk::OPC_UA_Scan_Max_Vars) {
                take_variable(f);
            } else if (f[0] == "D") {
                result = static_cast<std::int32_t>(found.size());
                ended = true;
                break;
            } else if (f[0] == "E") {
                result = reason_code(f.size() > 1 ? f[1] : "");
                last_error = f.size() > 2 ? unhex(f[2]) : std::string();
                ended = true;
                break;
            }
        }
        pending.erase(0, start);
        // Tested after the complete lines are gone, so it bounds a single unfinished line, not the
        // amount that arrives at once.
        if (pending.size() > Max_Line) break;
    }
    close(out[0]);
    // Done after a normal end too, so that waitpid below can't hang on a helper that is still
    // running. Until it has been waited for, the pid can't belong to another process.
    kill(pid, SIGKILL);
    // Cleared before waitpid gives the pid back to the system, so that a later cancel finds no pid
    // to signal.
    helper_pid = 0;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Variables received before a failure are dropped, so the stored list agrees with the returned
    // code; last_error is kept for the caller.
    if (result < 0) {
        found.clear();
        left_out = 0;
    }
    return result;
}

}  // namespace

extern "C" {

// A second call waits here until the running scan is over. The flag is reset at the start, so a
// cancel made while no scan is running does not affect the next one.
std::int32_t opcua_client_begin(opcua_server_to_discover server) {
    std::lock_guard<std::mutex> lock(scan_mutex);
    found.clear();
    left_out = 0;
    last_error.clear();
    cancelled = false;
    return run_helper(server);
}

// An index out of range gives a cleared record. The text pointers lead into found, so they hold
// only until the next opcua_client_begin; a caller that needs the texts longer must copy them.
void opcua_return_variable(opcua_structure* variable, std::int32_t index) {
    if (!variable) return;
    *variable = opcua_structure{};
    if (index < 0 || static_cast<std::size_t>(index) >= found.size()) return;
    const Found& f = found[static_cast<std::size_t>(index)];
    *variable = f.rec;
    variable->stringname = f.str.c_str();
    variable->stringLength = static_cast<std::uint32_t>(f.str.size());
    variable->byteString = f.bytes.c_str();
    variable->byteStringLength = static_cast<std::uint32_t>(f.bytes.size());
    variable->displayName = f.name.c_str();
    variable->displayNameLength = static_cast<std::uint32_t>(f.name.size());
}

// Does not take scan_mutex, which opcua_client_begin holds for the whole scan; waiting for it
// would delay the cancel until there was nothing left to stop.
void opcua_client_cancel(void) {
    cancelled = true;
    if (pid_t pid = helper_pid) kill(pid, SIGKILL);
}

// The pointer belongs to last_error and must be read or copied before the next scan clears it.
const char* opcua_last_error(void) { return last_error.c_str(); }

std::int32_t opcua_left_out(void) { return left_out; }
}
