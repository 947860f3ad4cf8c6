// A loopback proxy in front of the test's server, on threads of its own, that answers the event
// stream itself: it greets, keeps it alive, and on demand sends a flood of pokes down every open
// stream in one burst, or one line that runs on for a gigabyte, while every other request goes
// through to the server. On demand it answers pushes itself with a chunked body far past what a
// push's reply may hold, or refuses one. It counts the client polls that pass, so a test sees what
// a flood costs the server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace orvella::kit::ui_testing {

class FloodProxy {
  public:
    // A flood sends at most `most_pokes` pokes, written out once here so that a flood costs this
    // process no memory of its own.
    FloodProxy(const std::string& upstream_base_url, std::size_t most_pokes);
    ~FloodProxy();
    FloodProxy(const FloodProxy&) = delete;
    FloodProxy& operator=(const FloodProxy&) = delete;

    // "http://127.0.0.1:<port>", what a device is launched with.
    std::string base_url() const;
    // Writes `pokes` pokes at once down every event stream open now.
    void flood(std::size_t pokes);

    // The next push is answered 200 with `bytes` of body in chunks, made as they are sent.
    void answer_next_push_with(std::uint64_t bytes);
    // The next push is refused with `status` and no body, as a server that will not take it.
    void refuse_next_push(int status);
    // An open event stream sends "data: " and then `bytes` without a line end, in chunks.
    void send_endless_line(std::uint64_t bytes);
    // The pushes that reached the server, and the hostile answers that ended (their reader hung
    // up or they were sent whole).
    std::size_t pushes_passed() const;
    std::size_t hostile_answers_ended() const;

    // The event streams open now.
    std::size_t open_streams() const;
    // The polls of the client snapshot (GET /v2/client) passed to the server so far.
    std::size_t client_polls() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace orvella::kit::ui_testing
