#include "server/http/peer.hpp"

#include <arpa/inet.h>
#include <dirent.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>

namespace orvella::devserver::http {

namespace {

// The inode of the socket at the other end: the one whose source is the peer's address and whose
// destination is ours.
std::optional<std::uint64_t> peer_socket_inode(const sockaddr_in& peer, const sockaddr_in& local) {
    const int diag = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (diag < 0) {
        return std::nullopt;
    }
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST;
    message.request.sdiag_family = AF_INET;
    message.request.sdiag_protocol = IPPROTO_TCP;
    message.request.idiag_states = ~0u;
    message.request.id.idiag_sport = peer.sin_port;
    message.request.id.idiag_dport = local.sin_port;
    message.request.id.idiag_src[0] = peer.sin_addr.s_addr;
    message.request.id.idiag_dst[0] = local.sin_addr.s_addr;
    message.request.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    message.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    std::optional<std::uint64_t> inode;
    if (::sendto(diag, &message, sizeof message, 0, reinterpret_cast<sockaddr*>(&kernel),
                 sizeof kernel) == static_cast<ssize_t>(sizeof message)) {
        alignas(nlmsghdr) std::array<char, 8192> answer{};
        const auto length = ::recv(diag, answer.data(), answer.size(), 0);
        const auto* header = reinterpret_cast<const nlmsghdr*>(answer.data());
        if (length > 0 && NLMSG_OK(header, static_cast<unsigned>(length)) &&
            header->nlmsg_type == SOCK_DIAG_BY_FAMILY &&
            header->nlmsg_len >= NLMSG_LENGTH(sizeof(inet_diag_msg))) {
            const auto* found = static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
            if (found->idiag_inode != 0) {
                inode = found->idiag_inode;
            }
        }
    }
    ::close(diag);
    return inode;
}

std::optional<int> number_of(const char* text) {
    int number = 0;
    const auto end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, number);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return number;
}

// Which process holds which socket, learnt from the process table and kept, since a peer that
// opens many connections holds them all: one look at its descriptors finds the later ones too.
class SocketOwners {
  public:
    std::optional<int> owner_of(std::uint64_t inode) {
        const std::lock_guard lock(mutex_);
        if (const auto found = owners_.find(inode); found != owners_.end()) {
            return found->second;
        }
        // A client in the server's own process (a test's) is found without the process table.
        const int self = ::getpid();
        if (held_here(inode)) {
            return self;
        }
        recent_.erase(self);
        // The processes seen before are the likely owners; then every other one.
        for (const int pid : std::set<int>(recent_.begin(), recent_.end())) {
            if (learn(pid, inode)) {
                return pid;
            }
        }
        DIR* processes = ::opendir("/proc");
        if (processes == nullptr) {
            return std::nullopt;
        }
        std::optional<int> owner;
        while (const dirent* entry = ::readdir(processes)) {
            const auto pid = number_of(entry->d_name);
            if (pid && *pid != self && !recent_.contains(*pid) && learn(*pid, inode)) {
                owner = pid;
                break;
            }
        }
        ::closedir(processes);
        return owner;
    }

  private:
    // Whether one of this process's own descriptors is the socket: a status of each descriptor is
    // far cheaper than reading the process table's links. It is taken through the descriptor's
    // entry in the folder, never through the number itself, which another thread may be closing
    // or reusing at that moment.
    static bool held_here(std::uint64_t inode) {
        DIR* descriptors = ::opendir("/proc/self/fd");
        if (descriptors == nullptr) {
            return false;
        }
        bool found = false;
        while (const dirent* entry = ::readdir(descriptors)) {
            const auto descriptor = number_of(entry->d_name);
            struct stat status {};
            if (descriptor && *descriptor != ::dirfd(descriptors) &&
                ::fstatat(::dirfd(descriptors), entry->d_name, &status, 0) == 0 &&
                S_ISSOCK(status.st_mode) && status.st_ino == inode) {
                found = true;
                break;
            }
        }
        ::closedir(descriptors);
        return found;
    }

    // Records every socket the process holds; whether `inode` is among them.
    bool learn(int pid, std::uint64_t inode) {
        const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
        DIR* descriptors = ::opendir(folder.c_str());
        if (descriptors == nullptr) {
            recent_.erase(pid);
            return false;
        }
        if (owners_.size() > most_remembered) {
            owners_.clear();
        }
        bool found = false;
        std::array<char, 64> target{};
        while (const dirent* entry = ::readdir(descriptors)) {
            const std::string link = folder + "/" + entry->d_name;
            const auto length = ::readlink(link.c_str(), target.data(), target.size() - 1);
            constexpr std::string_view prefix = "socket:[";
            const std::string_view text(target.data(),
                                        length > 0 ? static_cast<std::size_t>(length) : 0);
            if (!text.starts_with(prefix) || !text.ends_with(']')) {
                continue;
            }
            std::uint64_t held = 0;
            const auto digits = text.substr(prefix.size(), text.size() - prefix.size() - 1);
            if (std::from_chars(digits.data(), digits.data() + digits.size(), held).ec ==
                std::errc()) {
                owners_[held] = pid;
                found = found || held == inode;
            }
        }
        ::closedir(descriptors);
        if (found) {
            recent_.insert(pid);
        }
        return found;
    }

    static constexpr std::size_t most_remembered = 100'000;

    std::mutex mutex_;
    std::unordered_map<std::uint64_t, int> owners_;
    std::set<int> recent_;
};

SocketOwners& socket_owners() {
    static SocketOwners owners;
    return owners;
}

}  // namespace

Peer peer_of(int socket) {
    sockaddr_in peer{};
    sockaddr_in local{};
    socklen_t peer_length = sizeof peer;
    socklen_t local_length = sizeof local;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &peer_length) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &local_length) != 0 ||
        peer.sin_family != AF_INET) {
        return {"address unknown", false};
    }
    std::array<char, INET_ADDRSTRLEN> address{};
    ::inet_ntop(AF_INET, &peer.sin_addr, address.data(), address.size());
    if (const auto inode = peer_socket_inode(peer, local)) {
        if (const auto pid = socket_owners().owner_of(*inode)) {
            return {"process " + std::to_string(*pid), true};
        }
    }
    return {std::string("address ") + address.data(), false};
}

}  // namespace orvella::devserver::http
