// Which $ORVELLA_LOG directives the log filter skips, so the shell can warn about them.
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/log_directives.hpp"

#include <gtest/gtest.h>

namespace orvella::capabilities {
namespace {

TEST(UnreadableLogDirectives, NamesEachDirectiveTheFilterSkips) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},
        {"info,shell::http=debug", {}},
        {" warn , model::initialized = TRACE ,off", {}},
        {"verbose", {"verbose"}},
        {"shell::http=loud,debug", {"shell::http=loud"}},
        {"shell:http=debug,=info,shell::=info", {"shell:http=debug", "=info", "shell::=info"}},
        {"info,,", {}},
    };
    for (const auto& [directives, unreadable] : cases) {
        EXPECT_EQ(unreadable_log_directives(directives), unreadable) << directives;
    }
}

}  // namespace
}  // namespace orvella::capabilities
