/*
 * Sends one ICMP echo request and waits for the matching reply. SocketIcmpEcho::echo opens a
 * socket for each call, and Echo_On_Socket builds the packet, sends it and reads until
 * Match_Echo_Reply accepts a message or the time is up. The kind of socket decides who chooses the
 * identifier and whether an IP header must be skipped. Callers reach the echo in force through a
 * process-wide pointer.
 */
#include "platform/Ping.h"

#include "platform/Error.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tvk {

namespace {

constexpr std::size_t Icmp_Header = 8;
constexpr std::size_t Max_Echo_Data = 1024;
constexpr std::uint8_t Echo_Request = 8;
constexpr std::uint8_t Echo_Reply = 0;

struct IcmpSocket {
    int fd = -1;
    bool raw = false;   // raw sockets deliver the IP header and every ICMP message of the host
    IcmpSocket() = default;
    IcmpSocket(const IcmpSocket&) = delete;
    IcmpSocket& operator=(const IcmpSocket&) = delete;
    // Closes the descriptor on every way out of echo(), including when sending or receiving
    // throws.
    ~IcmpSocket() {
        if (fd >= 0) ::close(fd);
    }
};

std::string sys_error(int err) { return std::strerror(err); }

// A datagram socket where the system allows unprivileged ping, else a raw one.
void open_icmp(IcmpSocket& s) {
    s.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s.fd >= 0) return;
    // Saved at once because the second socket call may overwrite errno, and both reasons go into
    // the message.
    const int dgramErr = errno;
    s.fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s.fd >= 0) {
        s.raw = true;
        return;
    }
    const int rawErr = errno;
    const std::string why = "Cannot open an ICMP socket: " + sys_error(dgramErr) + " / " + sys_error(rawErr);
    // Both attempts must fail for lack of permission to count as a refusal. If either fails for
    // another reason, such as too many open files, a plain Error is thrown.
    auto refused = [](int e) { return e == EPERM || e == EACCES; };
    if (refused(dgramErr) && refused(rawErr)) throw IcmpRefused(why);
    throw Error(why);
}

// Builds the 8-byte header followed by the data, in network byte order. Data beyond 1024 bytes is
// cut off without an error, so the reply length can be smaller than data.size().
std::vector<std::uint8_t> echo_request(std::uint16_t id, std::uint16_t sequence, std::string_view data) {
    std::vector<std::uint8_t> p(Icmp_Header + std::min(data.size(), Max_Echo_Data), 0);
    p[0] = Echo_Request;
    p[4] = static_cast<std::uint8_t>(id >> 8);
    p[5] = static_cast<std::uint8_t>(id);
    p[6] = static_cast<std::uint8_t>(sequence >> 8);
    p[7] = static_cast<std::uint8_t>(sequence);
    std::memcpy(p.data() + Icmp_Header, data.data(), p.size() - Icmp_Header);
    // The checksum bytes p[2] and p[3] must still be zero here, since the sum covers the whole
    // message. They are filled in only afterwards.
    std::uint16_t sum = Icmp_Checksum(p.data(), p.size());
    p[2] = static_cast<std::uint8_t>(sum >> 8);
    p[3] = static_cast<std::uint8_t>(sum);
    return p;
}

std::uint16_t random_id() {
    std::random_device rd;
    return static_cast<std::uint16_t>(rd());
}

// The identifier the kernel gave a datagram socket's requests (its local "port").
std::uint16_t datagram_id(int fd) {
    sockaddr_in local{};
    socklen_t len = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) != 0) throw Error("Cannot read the ICMP socket: " + sys_error(errno));
    return ntohs(local.sin_port);
}

}  // namespace

// Works on n received bytes and checks each length before reading the fields behind it. A result
// of 0 is a match with no data, so callers must test for a negative value.
int Match_Echo_Reply(const std::uint8_t* buf, std::size_t n, bool raw, std::uint16_t id, std::uint16_t sequence) {
    if (raw) {
        if (n < 20) return -1;
        // The low four bits count 32-bit words: a first byte of 0x45 gives 5 * 4 = 20 bytes.
        // Header options make it longer, so the offset cannot be fixed. A raw message of 60 bytes
        // with that header leaves 40 for ICMP and yields 32 data bytes.
        std::size_t ihl = static_cast<std::size_t>(buf[0] & 0x0F) * 4;
        if (ihl < 20 || ihl > n) return -1;
        buf += ihl;
        n -= ihl;
    }
    if (n < Icmp_Header || buf[0] != Echo_Reply || buf[1] != 0) return -1;
    std::uint16_t rid = static_cast<std::uint16_t>(buf[4] << 8 | buf[5]);
    std::uint16_t rseq = static_cast<std::uint16_t>(buf[6] << 8 | buf[7]);
    if (rid != id || rseq != sequence) return -1;
    return static_cast<int>(n - Icmp_Header);
}

namespace {

SocketIcmpEcho g_socket_echo;
IcmpEcho* g_echo = &g_socket_echo;

}  // namespace

// Adds big-endian 16-bit words, folds the carries back into the low half and inverts the result.
// An odd last byte counts as the high half of a word padded with zero. For the bytes 08 00 00 00
// 00 01 00 01 the sum is 0x0802 and the checksum 0xF7FD.
std::uint16_t Icmp_Checksum(const std::uint8_t* data, std::size_t len) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < len; i += 2) sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    if (len & 1) sum += static_cast<std::uint32_t>(data[len - 1] << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

EchoResult Echo_On_Socket(int fd, bool raw, const std::string& ipv4, std::uint16_t port, std::uint16_t sequence,
                          std::string_view data, int timeoutMs) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    if (::inet_pton(AF_INET, ipv4.c_str(), &target.sin_addr) != 1) throw Error("Not an IPv4 address: " + ipv4);
    std::uint16_t id = raw ? random_id() : 0;
    std::vector<std::uint8_t> request = echo_request(id, sequence, data);
    if (::sendto(fd, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof target) < 0)
        throw Error("Cannot send the echo request to " + ipv4 + ": " + sys_error(errno));
    // Read only after sending, because an unbound datagram socket gets its identifier with the
    // first send. The kernel replaces the 0 put in the request, so matching has to use this value.
    if (!raw) id = datagram_id(fd);

    using clock = std::chrono::steady_clock;
    // A fixed deadline keeps unrelated messages and interrupted waits from extending the total
    // time. With a timeout of zero the request still goes out, but no reply is read.
    const auto deadline = clock::now() + std::chrono::milliseconds(timeoutMs);
    std::array<std::uint8_t, 2048> buf{};
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0) return {};
        pollfd pfd{fd, POLLIN, 0};
        int ready = ::poll(&pfd, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) throw Error("Cannot wait for the echo reply: " + sys_error(errno));
        if (ready == 0) return {};
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        ssize_t n = ::recvfrom(fd, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            throw Error("Cannot receive the echo reply: " + sys_error(errno));
        }
        // A raw socket also sees replies meant for other pings on this host, so the sender is
        // compared before the identifier and sequence number. A mismatch only resumes the wait.
        if (from.sin_addr.s_addr != target.sin_addr.s_addr) continue;
        int bytes = Match_Echo_Reply(buf.data(), static_cast<std::size_t>(n), raw, id, sequence);
        if (bytes >= 0) return {true, bytes};
    }
}

EchoResult SocketIcmpEcho::echo(const std::string& ipv4, std::uint16_t sequence, std::string_view data, int timeoutMs) {
    in_addr addr{};
    if (::inet_pton(AF_INET, ipv4.c_str(), &addr) != 1) throw Error("Not an IPv4 address: " + ipv4);
    IcmpSocket s;
    open_icmp(s);
    return Echo_On_Socket(s.fd, s.raw, ipv4, 0, sequence, data, timeoutMs);
}

IcmpEcho& icmp_echo() { return *g_echo; }
// The pointer is kept without taking ownership, so an installed double must stay alive until it is
// replaced.
void set_icmp_echo(IcmpEcho* echo) { g_echo = echo ? echo : &g_socket_echo; }

}  // namespace tvk
