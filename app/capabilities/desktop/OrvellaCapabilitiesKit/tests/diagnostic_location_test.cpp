// What log lines show of a URL.
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/diagnostic_location.hpp"

#include <gtest/gtest.h>

namespace orvella::capabilities {
namespace {

TEST(DiagnosticNetworkLocation, KeepsSchemeHostPortAndPathOnly) {
    const struct {
        const char* url;
        const char* shown;
    } rows[] = {
        {"", "invalid_url"},
        {"v2/client/events", "invalid_url"},
        {"mailto:someone@example.org", "invalid_url"},
        {"https://user:pass@api.example.org:8443/v2/client?token=t#frag",
         "https://api.example.org:8443/v2/client"},
        {"https://api.example.org", "https://api.example.org"},
        {"http://127.0.0.1:3000/healthz", "http://127.0.0.1:3000/healthz"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(diagnostic_network_location(row.url), row.shown) << row.url;
    }
}

}  // namespace
}  // namespace orvella::capabilities
