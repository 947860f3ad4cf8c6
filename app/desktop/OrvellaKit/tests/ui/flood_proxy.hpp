// A loopback proxy in front of the test's server, on threads of its own, that answers the event
// stream itself: it greets, keeps it alive, and on demand sends a flood of pokes down every open
// stream in one burst, while every other request goes through to the server. It counts the
// client polls that pass, so a test sees what a flood costs the server.
#pragma once

#include <cstddef>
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

    // The event streams open now.
    std::size_t open_streams() const;
    // The polls of the client snapshot (GET /v2/client) passed to the server so far.
    std::size_t client_polls() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace orvella::kit::ui_testing
