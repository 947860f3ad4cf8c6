// The shell's part of an exchange: the request carried out over HTTP, the reply handed back as
// it arrived.
#include "server/tests/harness.hpp"
#include "tests/support/http_transport.hpp"

namespace orvella::devserver::testing {

HttpResult Harness::perform(const HttpRequest& request) const {
    return orvella::testing::support::perform_http(request);
}

}  // namespace orvella::devserver::testing
