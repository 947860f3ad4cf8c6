#include "server/tests/other_process.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "server/http/peer.hpp"

namespace orvella::devserver::testing {

OtherProcess::OtherProcess(const std::function<void(const Say& say)>& work) {
    int ends[2];
    if (::pipe(ends) != 0) {
        return;
    }
    child_ = ::fork();
    if (child_ == 0) {
        ::close(ends[0]);
        const int out = ends[1];
        work([out](const std::string& line) {
            const auto text = line + "\n";
            [[maybe_unused]] const auto written = ::write(out, text.data(), text.size());
        });
        ::_exit(0);
    }
    ::close(ends[1]);
    pipe_ = ends[0];
}

OtherProcess::~OtherProcess() {
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    if (pipe_ >= 0) {
        ::close(pipe_);
    }
}

std::optional<std::string> OtherProcess::next_line(std::chrono::milliseconds within) {
    const auto until = std::chrono::steady_clock::now() + within;
    for (;;) {
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            auto line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        pollfd watched{pipe_, POLLIN, 0};
        if (left <= 0 || ::poll(&watched, 1, static_cast<int>(left)) <= 0) {
            return std::nullopt;
        }
        char buffer[512];
        const auto count = ::read(pipe_, buffer, sizeof buffer);
        if (count <= 0) {
            return std::nullopt;
        }
        pending_.append(buffer, static_cast<std::size_t>(count));
    }
}

bool processes_told_apart() {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 1);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
    const int accepted = ::accept(listener, nullptr, nullptr);
    const bool told_apart = accepted >= 0 && http::peer_of(accepted).told_apart;
    ::close(accepted);
    ::close(client);
    ::close(listener);
    return told_apart;
}

}  // namespace orvella::devserver::testing
