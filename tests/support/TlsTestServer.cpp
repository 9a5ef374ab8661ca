/*
 * Runs a small Python HTTPS server as a child process, with a certificate signed by a CA that
 * openssl makes on first use. The constructor gets the certificate for the wanted names, writes
 * the script into its own folder, starts it and waits for the port file the script leaves there.
 * The same folder carries the request log back to the test. A client has to trust Test_CA_File()
 * to accept the server, and the mode chooses how the body is framed, cut short or replaced by a
 * redirect.
 */
#include "support/TlsTestServer.h"

#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tvk::test {

namespace {

// Handles one connection at a time. The port is written to port.tmp and then renamed, so the
// waiting constructor cannot read half a number. A request line is logged before its reply, while
// a failed handshake leaves no entry. "chunked" sends parts of up to 16384 bytes: a size of 40000
// goes out as 16384, 16384 and 7232. "cut" announces the full length but sends half, 500 of 1000
// bytes, and then drops the connection without a TLS close. A mode not named here answers 404.
const char* const Server_Script = R"PY(
import os, socket, ssl, sys, time
cert, key, mode, size, folder = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5]
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.minimum_version = ssl.TLSVersion.TLSv1_2
ctx.load_cert_chain(cert, key)
srv = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
srv.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
srv.bind(("127.0.0.1", 0))
srv.listen(8)
with open(os.path.join(folder, "port.tmp"), "w") as f:
    f.write(str(srv.getsockname()[1]))
os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
body = bytes((i * 7 + 3) % 251 for i in range(size))
while True:
    conn, _ = srv.accept()
    try:
        s = ctx.wrap_socket(conn, server_side=True)
    except Exception:
        conn.close()
        continue
    try:
        req = b""
        while b"\r\n\r\n" not in req:
            d = s.recv(4096)
            if not d:
                break
            req += d
        if not req:
            s.close()
            continue
        with open(os.path.join(folder, "requests.log"), "ab") as f:
            f.write(req.split(b"\r\n")[0] + b"\n")
        if mode == "length":
            s.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\nConnection: close\r\n\r\n" % size + body)
        elif mode == "nolength":
            s.sendall(b"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body)
        elif mode == "chunked":
            s.sendall(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n")
            for i in range(0, size, 16384):
                part = body[i:i + 16384]
                s.sendall(b"%x\r\n" % len(part) + part + b"\r\n")
            s.sendall(b"0\r\n\r\n")
        elif mode == "cut":
            s.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\nConnection: close\r\n\r\n" % size + body[:size // 2])
            time.sleep(0.2)
            conn.shutdown(socket.SHUT_RDWR)
            conn.close()
            continue
        elif mode.startswith("redirect "):
            s.sendall(b"HTTP/1.1 302 Found\r\nLocation: %s\r\nContent-Length: 0\r\nConnection: close\r\n\r\n" % mode[9:].encode())
        else:
            s.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
        try:
            s.unwrap().close()
        except Exception:
            s.close()
    except Exception:
        s.close()
)PY";

// A bare name is the fallback, which posix_spawnp in spawn() looks up in PATH.
std::string program(const char* name) {
    std::string usr = std::string("/usr/bin/") + name;
    return access(usr.c_str(), X_OK) == 0 ? usr : std::string(name);
}

// Starts a program with an argument vector, its output thrown away.
pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The cast only satisfies the char* signature of posix_spawnp, which leaves the strings
    // unchanged.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) throw std::runtime_error("cannot start " + args[0]);
    // The caller now owns the child and must wait for it: run() does so at once, the server object
    // in its destructor.
    return pid;
}

// Anything but exit code 0 throws, a death by signal included. The message uses args[1], so a
// command needs at least one argument.
void run(const std::vector<std::string>& args) {
    int status = 0;
    waitpid(spawn(args), &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " " + args[1] + " failed");
}

// The test CA and the server certificates it signs, made once per run.
class Test_CA {
public:
    // The static is built on the first call and lives until the process ends, so its folder
    // outlasts the servers of the single tests. If the constructor throws, the next call tries
    // again.
    static Test_CA& get() {
        static Test_CA ca;
        return ca;
    }
    std::filesystem::path ca() const { return dir_ / "ca.pem"; }
    std::pair<std::filesystem::path, std::filesystem::path> server(const std::string& san) {
        // One certificate is made per subjectAltName text and reused, which spares two openssl
        // runs for each further server with the same names.
        auto it = servers_.find(san);
        if (it != servers_.end()) return it->second;
        std::string n = std::to_string(servers_.size() + 1);
        auto key = dir_ / ("server" + n + ".key");
        auto csr = dir_ / ("server" + n + ".csr");
        auto pem = dir_ / ("server" + n + ".pem");
        auto ext = dir_.write("server" + n + ".ext", "subjectAltName=" + san +
                                                         "\nbasicConstraints=CA:FALSE\nkeyUsage=digitalSignature\n"
                                                         "extendedKeyUsage=serverAuth\n");
        run({openssl_, "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
             key.string(), "-out", csr.string(), "-subj", "/CN=test-server-" + n});
        // The serial must differ between certificates of one CA: the first gets 1000, the second
        // 1001. Two days of validity are enough, as they are made anew in each run.
        run({openssl_, "x509", "-req", "-in", csr.string(), "-CA", ca().string(), "-CAkey", (dir_ / "ca.key").string(),
             "-set_serial", std::to_string(1000 + servers_.size()), "-days", "2", "-out", pem.string(), "-extfile",
             ext.string()});
        // Stored only after both commands have succeeded, so a failed attempt is not cached.
        return servers_[san] = {pem, key};
    }

private:
    // dir_ and openssl_ are initialised before the constructor's body, which needs both to make
    // the CA.
    TempDir dir_;
    std::string openssl_ = program("openssl");
    std::map<std::string, std::pair<std::filesystem::path, std::filesystem::path>> servers_;

    Test_CA() {
        run({openssl_, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-keyout", (dir_ / "ca.key").string(), "-out", ca().string(), "-days", "2", "-subj", "/CN=Test CA",
             "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
    }
};

}  // namespace

std::filesystem::path Test_CA_File() { return Test_CA::get().ca(); }

Tls_Test_Server::Tls_Test_Server(const std::string& mode, std::size_t bodySize, const std::string& san) {
    // Comes first, as it may have to create the CA and the certificate; both files must exist when
    // the script loads them.
    auto [cert, key] = Test_CA::get().server(san);
    std::string tmpl = (std::filesystem::temp_directory_path() / "tvk-https-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary folder");
    dir_ = tmpl;
    std::ofstream(dir_ / "server.py") << Server_Script;
    pid_ = spawn({program("python3"), (dir_ / "server.py").string(), cert.string(), key.string(), mode,
                  std::to_string(bodySize), dir_.string()});
    // Up to 200 tries 25 ms apart, about 5 seconds in all.
    for (int i = 0; i < 200 && port_ == 0; ++i) {
        std::ifstream in(dir_ / "port");
        if (!(in >> port_)) {
            // Keeps the loop going while the file is missing or holds no number.
            port_ = 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    if (port_ == 0) throw std::runtime_error("the test server did not start");
}

Tls_Test_Server::~Tls_Test_Server() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Waits for the child to end before its folder is removed, so it no longer writes there,
        // and leaves no zombie.
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

// Scheme and port are included but no slash at the end, so a path is appended with its own "/".
std::string Tls_Test_Server::host() const { return "https://127.0.0.1:" + std::to_string(port_); }

// Gives the first line of each request, oldest first; before the first request there is no log and
// the list is empty.
std::vector<std::string> Tls_Test_Server::requests() const {
    std::vector<std::string> v;
    std::ifstream in(dir_ / "requests.log");
    for (std::string line; std::getline(in, line);) v.push_back(line);
    return v;
}

// Must stay the same formula as body in the script, since tests can compare a download with it.
// Byte 0 is 3, byte 1 is 10 and byte 36 is 255 % 251 = 4; the pattern repeats only after 251
// bytes, so a block lost or moved by a power of two shows.
std::string Tls_Test_Server::body(std::size_t size) {
    std::string b(size, '\0');
    for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<char>((i * 7 + 3) % 251);
    return b;
}

}  // namespace tvk::test
