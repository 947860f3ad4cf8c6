// Who is at the other end of a loopback connection. Every local program connects from 127.0.0.1,
// so the address tells nothing apart; the process that holds the other end of the socket does.
// The kernel names that socket (by its inode, through the socket diagnostics interface) and the
// process table says which process holds it. Where either is out of reach (another user's
// process, a restricted /proc), the peer is known by its address alone.
#pragma once

#include <string>

namespace orvella::devserver::http {

struct Peer {
    // "process <pid>" or "address <ip>": the key its limits are counted under.
    std::string key;
    // Whether the key names one process, so that a cap on one peer's connections is fair.
    bool told_apart = false;
};

// The peer of an accepted loopback TCP connection.
Peer peer_of(int socket);

}  // namespace orvella::devserver::http
