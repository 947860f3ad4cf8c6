// The Open intents on the bus: an identifier the workspace does not hold is answered "not found"
// at once, before the client's wait could end, without navigating; one it holds is navigated to.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/desktop/OrvellaKit/Intents/tests/intents_on_bus.hpp"

namespace orvella::kit::intents {
namespace {

using namespace testing;
using integration::query::QueryFailure;

class OpenIntentsOnBusTest : public IntentsOnBus {};

std::size_t navigations(const std::vector<app::Event>& events) {
    return static_cast<std::size_t>(std::ranges::count_if(events, [](const app::Event& event) {
        return holds_alternative<app::ReadyActiveModelEvent::Activity>(ready_event(event).value);
    }));
}

TEST_F(OpenIntentsOnBusTest, AnUnknownIdentifierIsNotFoundAtOnceAndNothingIsOpened) {
    respond = [](const IntegrationEvent&) {
        return Answer{Answer::QueryFailed{QueryFailure::NotFound}};
    };
    for (const auto* method :
         {"OpenContact", "OpenTask", "OpenOccurrence", "OpenEntry", "OpenAction"}) {
        const auto reply = call(QString::fromLatin1(method), {QString::fromLatin1(a_contact_id)});
        EXPECT_EQ(reply.errorName(), error_prefix + "app_intents.errors.not_found") << method;
    }
    EXPECT_EQ(navigations(bridge.events), 0U);
}

TEST_F(OpenIntentsOnBusTest, AContactTheWorkspaceHoldsIsNavigatedTo) {
    respond = [](const IntegrationEvent&) {
        view::authenticated::active::ready::integration::contact::IntegrationContactViewModel shown;
        shown.contact.id = a_contact_id;
        shown.contact.name = "Ada Lovelace";
        return Answer{Answer::Contact{shown}};
    };
    // The scripted view never shows the contact's screen, so the wait ends by the clock.
    const auto reply = call(QStringLiteral("OpenContact"), {QString::fromLatin1(a_contact_id)});
    EXPECT_EQ(reply.errorName(), error_prefix + "TimedOut");
    EXPECT_EQ(navigations(bridge.events), 1U);
}

}  // namespace
}  // namespace orvella::kit::intents
