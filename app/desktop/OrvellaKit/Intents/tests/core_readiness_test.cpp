// The readiness decision for every stage the core can show.
#include "app/desktop/OrvellaKit/Intents/core_readiness.hpp"

#include <gtest/gtest.h>

#include "app/core/view/authenticating/activity.hpp"
#include "app/desktop/OrvellaKit/Intents/tests/integration_views.hpp"

namespace orvella::kit::intents {
namespace {

using namespace testing;

// The sign-in stage while stored credentials are read at start, or a new account's are stored.
view::ViewModel storing_credentials() {
    using view::authenticating::AuthenticatingStageViewModel;
    // Shares the Authenticating stage with a person who still has to sign in, and differs only in
    // its activity. The decision must look inside the stage: this view means wait, the plain one
    // means signed out.
    return with_stage({view::Stage::Authenticating{
        view::authenticating::AuthenticatingActivityViewModel::from_stage(
            {AuthenticatingStageViewModel::StoringCredentials{"Signing in…"}}, {}, std::nullopt)}});
}

TEST(CoreReadiness, DecidesFromTheStage) {
    using Decision = Result<Readiness, IntegrationFailure>;
    const IntegrationFailure unavailable{IntegrationFailure::Unavailable{}};
    // NotYet marks stages that may still become ready, so a caller can wait; an error marks those
    // where waiting would not help. The update row also requires the core's message to be passed
    // on word for word.
    const struct {
        const char* name;
        view::ViewModel view;
        Decision decision;
    } cases[] = {
        {"loading", loading(), Readiness::NotYet},
        {"failed", with_stage({view::Stage::Failed{"Broken."}}), Unexpected(unavailable)},
        {"signing in", with_stage({view::Stage::Authenticating{}}),
         Unexpected(IntegrationFailure{IntegrationFailure::SignedOut{}})},
        {"storing credentials", storing_credentials(), Readiness::NotYet},
        {"client invalidation", with_stage({view::Stage::FulfillingClientInvalidation{}}),
         Unexpected(unavailable)},
        {"locked", locked(), Unexpected(IntegrationFailure{IntegrationFailure::Locked{}})},
        {"activating", activating(), Readiness::NotYet},
        {"signed-in failure", signed_in({Kind::Failed{}}), Unexpected(unavailable)},
        {"bootstrapping", bootstrapping(), Readiness::NotYet},
        {"ready", ready(), Readiness::Ready},
        {"update required", update_required("Install version 3.0, then try again."),
         Unexpected(IntegrationFailure{
             IntegrationFailure::UpdateRequired{"Install version 3.0, then try again."}})},
    };
    for (const auto& c : cases) {
        // Compares the whole result, so a failure of the wrong kind is caught as well as a wrong
        // readiness.
        EXPECT_EQ(readiness(c.view), c.decision) << c.name;
        // The workspace must be there exactly when the decision is Ready. The decision is tested
        // for success before it is dereferenced, since the failing rows hold no readiness to read.
        EXPECT_EQ(ready_workspace(c.view) != nullptr, c.decision && *c.decision == Readiness::Ready)
            << c.name;
    }
}

}  // namespace
}  // namespace orvella::kit::intents
