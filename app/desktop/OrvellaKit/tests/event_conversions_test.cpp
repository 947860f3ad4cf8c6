// Sub-events wrapped into the root event: the paths of the table, checked by the bytes the
// root event encodes to against the same event written out by hand.
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"

#include <gtest/gtest.h>

#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

namespace orvella::kit {
namespace {

using Route = view::authenticating::verify::VerifyCodeEventRoute;
using authenticating::verify::verify_code::VerifyCodeEvent;

// Encoded from the shell's side. Comparing encodings checks the nesting as it is written to the
// wire, apart from the events' own equality operator.
std::vector<std::uint8_t> bytes(const app::Event& event) {
    return wire::encode(event, wire::Side::shell).value();
}

TEST(EventConversions, ARootEventIsUnchanged) {
    const app::Event event{app::Event::TimeChanged{}};
    EXPECT_EQ(into(event), event);
}

TEST(EventConversions, TheVerifyCodeRoutesLeadThroughTheirOwnFlows) {
    // The same payload goes down each route, so the results can differ only by the path wrapped
    // around it.
    const VerifyCodeEvent code{};
    const auto authentication = into(RoutedVerifyCodeEvent{Route::Authentication, code});
    const auto recovery = into(RoutedVerifyCodeEvent{Route::Recovery, code});
    const auto rotate = into(RoutedVerifyCodeEvent{Route::RotateRecoveryKey, code});
    EXPECT_NE(authentication, recovery);
    EXPECT_NE(recovery, rotate);
    EXPECT_NE(authentication, rotate);
    // A code event without a route takes the authentication path.
    EXPECT_EQ(authentication, into(code));

    // This reference points into rotate, which has to stay alive while it is used. Both checks
    // look one level below Initialized, where the rotate and recovery paths part.
    const auto& initialized = orvella::get<app::Event::Initialized>(rotate.value).event;
    EXPECT_TRUE(orvella::holds_alternative<app::InitializedEvent::Authenticated>(initialized.value))
        << "only the rotate route passes through the authenticated state";
    EXPECT_TRUE(orvella::holds_alternative<app::InitializedEvent::Authenticating>(
        orvella::get<app::Event::Initialized>(recovery.value).event.value));
}

TEST(EventConversions, NestedConversionsEqualTheEventWrittenByHand) {
    const workflow::admit::AdmitClientsWorkflowEvent admit{};
    // Spelled out level by level: Initialized, Authenticated, Active, Ready, Workflow, Admit. A
    // level added to or removed from the root event must be changed here as well as in the
    // conversion.
    const app::Event by_hand{app::Event::Initialized{{app::InitializedEvent::Authenticated{
        app::AuthenticatedEvent{app::AuthenticatedEvent::Active{{app::ActiveModelEvent::Ready{
            app::ReadyActiveModelEvent{app::ReadyActiveModelEvent::Workflow{
                workflow::ReadyWorkflowEvent{workflow::ReadyWorkflowEvent::Admit{admit}}}}}}}}}}}};
    EXPECT_EQ(bytes(into(admit)), bytes(by_hand));
    // Starting one level further out, from the workflow event, must reach the same root event as
    // starting from the innermost one.
    EXPECT_EQ(into(admit),
              into(workflow::ReadyWorkflowEvent{workflow::ReadyWorkflowEvent::Admit{admit}}));
}

TEST(EventConversions, TheUpdateFrontSendsAConvertedEventLikeARootEvent) {
    std::vector<app::Event> sent;
    CoreUpdater updater([&](const app::Event& event) { sent.push_back(event); });
    const VerifyCodeEvent code{};
    // No typing waits and no main loop runs here, so the converted event must be sent within the
    // call, exactly once.
    updater(code);
    EXPECT_EQ(sent, std::vector<app::Event>{into(code)});
}

}  // namespace
}  // namespace orvella::kit
