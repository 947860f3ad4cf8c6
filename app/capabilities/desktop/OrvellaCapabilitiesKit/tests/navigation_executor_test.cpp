// The navigation executor: only web and mail addresses reach the desktop, and its answer decides.
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/navigation/navigation_executor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::capabilities::navigation {
namespace {

using effects::navigation::NavigationOperation;
using effects::navigation::NavigationOutcome;

// Feeds addresses to a NavigationExecutor whose desktop opener is a lambda, and reads the answers
// back from a recording resolver. The lambda adds each address it is given to opened and returns
// desktop_accepts, so both what got through and the effect of the opener's result can be seen.
// Both variables are captured by reference, so a later change of desktop_accepts reaches the same
// executor.
TEST(NavigationExecutor, OpensOnlyWebAndMailAddresses) {
    testing::ensure_qt_application();
    testing::RecordingResolver resolver;
    std::vector<std::string> opened;
    bool desktop_accepts = true;
    NavigationExecutor executor(resolver, [&](const QUrl& url) {
        opened.push_back(url.toString().toStdString());
        return desktop_accepts;
    });
    const struct {
        const char* url;
        NavigationOutcome outcome;
    } rows[] = {
        {"https://orvella.app/help?x=1#top", NavigationOutcome::Opened},
        {"http://127.0.0.1:3000/", NavigationOutcome::Opened},
        {"mailto:help@orvella.app", NavigationOutcome::Opened},
        {"", NavigationOutcome::Rejected},
        {"orvella.app/help", NavigationOutcome::Rejected},
        {"file:///etc/passwd", NavigationOutcome::Rejected},
        {"javascript:alert(1)", NavigationOutcome::Rejected},
        {"smb://server/share", NavigationOutcome::Rejected},
    };
    for (const auto& row : rows) {
        const auto before = resolver.answers.size();
        executor.execute(7, {NavigationOperation::OpenUrl{row.url}});
        // No event loop turns here, so the answer has to be present once execute returns. Its
        // index is the old size, which the decode below relies on.
        ASSERT_EQ(resolver.answers.size(), before + 1) << "answered inside the dispatch";
        EXPECT_EQ(resolver.decoded<NavigationOutcome>(before), row.outcome) << row.url;
    }
    // Three of the eight rows, https, http and mailto, may reach the opener; the five rejected
    // ones must not have called it.
    EXPECT_EQ(opened.size(), 3u);

    desktop_accepts = false;
    executor.execute(8, {NavigationOperation::OpenUrl{"https://orvella.app"}});
    EXPECT_EQ(resolver.decoded<NavigationOutcome>(resolver.answers.size() - 1),
              NavigationOutcome::Rejected);
}

}  // namespace
}  // namespace orvella::capabilities::navigation
