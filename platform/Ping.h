#pragma once
// ICMP echo to an IPv4 address: a Linux ICMP datagram socket, or a raw ICMP socket where the
// system does not allow the former. Only an echo reply from the target that carries our
// identifier and sequence number counts as an answer.
#include "platform/Error.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tvk {

struct EchoResult {
    bool replied = false;   // an answer came in time
    int bytes = 0;          // the answer's data bytes
};

class IcmpEcho {
public:
    virtual ~IcmpEcho() = default;
    // Sends one echo request to the dotted IPv4 address and waits up to timeoutMs for its answer.
    // Throws Error when the address is not an IPv4 address or the request cannot go out.
    virtual EchoResult echo(const std::string& ipv4, std::uint16_t sequence, std::string_view data, int timeoutMs) = 0;
};

// The system refused to open an ICMP socket at all (EPERM or EACCES for both kinds): this
// process may not ping.
struct IcmpRefused : Error {
    using Error::Error;
};

// The echo through the system's sockets. Throws IcmpRefused when no ICMP socket may be opened.
class SocketIcmpEcho : public IcmpEcho {
public:
    EchoResult echo(const std::string& ipv4, std::uint16_t sequence, std::string_view data, int timeoutMs) override;
};

// One echo over an open socket: sends the request to ipv4 (port: 0 for ICMP sockets) and waits up
// to timeoutMs for its reply from that address. raw: the socket delivers the IPv4 header and every
// ICMP message of the host, and the request carries our own identifier; otherwise the system sets
// the identifier (the socket's local port). Throws Error when the request cannot go out.
EchoResult Echo_On_Socket(int fd, bool raw, const std::string& ipv4, std::uint16_t port, std::uint16_t sequence,
                          std::string_view data, int timeoutMs);

// The echo in force (tests install a double; nullptr restores the socket one).
IcmpEcho& icmp_echo();
void set_icmp_echo(IcmpEcho* echo);

// The data length of a received ICMP message when it is the echo reply with our identifier and
// sequence number, else -1. withIpHeader: the message starts with its IPv4 header (raw sockets).
int Match_Echo_Reply(const std::uint8_t* buf, std::size_t n, bool withIpHeader, std::uint16_t id, std::uint16_t sequence);

// The Internet checksum of an ICMP message (RFC 1071).
std::uint16_t Icmp_Checksum(const std::uint8_t* data, std::size_t len);

}  // namespace tvk
