// Locking the device closes the open workspace and its integration desk with it: the timers of
// the answers it kept and of the confirmation it waited for are cleared, so none of them fires
// into the locked device.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/view/authenticated/active/ready/workflow/lock/lock.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/integration_events.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/stored_workspace.hpp"
#include "tests/e2e/workflow_events.hpp"

namespace orvella::e2e {
namespace {

using commands::request::CommandRequest;
using integration::query::QueryRequest;
using view::authenticated::active::ready::workflow::lock::LockStageViewModel;

constexpr const char* kept_query = "8ba7b810-9dad-11d1-80b4-00c04fd430c1";
constexpr const char* kept_deactivation = "8ba7b810-9dad-11d1-80b4-00c04fd430c2";
const std::string lock_phrase = "correct horse battery staple";

bool holds_two_answers(const view::ViewModel& view) {
    const auto* workspace = workspace_of(view);
    return workspace != nullptr && workspace->integration.responses.size() == 2;
}

bool shows_locked(const view::ViewModel& view) {
    const auto* session = session_of(view);
    return session != nullptr &&
           orvella::holds_alternative<view::authenticated::AuthenticatedViewModelKind::Locked>(
               session->kind.value);
}

TEST(IntegrationEnd, LockingClearsTheTimersOfKeptAnswersAndConfirmations) {
    OnboardedDevices account;
    auto& first = account.first;
    first.settle();
    const auto before = first.pending_timers();

    domain_identifiers::ContactIdValue grace;
    for (const auto& [id, contact] : stored_workspace(first).contacts) {
        grace = domain_identifiers::ContactIdValue::from(id);
    }
    first.send(send::query(kept_query, {QueryRequest::Groups{}}));
    first.send(send::command(kept_deactivation, {CommandRequest::DeactivateContact{{grace}}}));
    ASSERT_TRUE(first.run_until(holds_two_answers));
    first.settle();
    // Two answers kept for five seconds, one confirmation waited for ten minutes.
    EXPECT_EQ(first.pending_timers(), before + 3);

    first.send(first.view().commands.application->lock->event);
    const auto form =
        workflow_shows<AccountWorkflow::Lock, LockStageViewModel::EnterPassphrase>(first);
    ASSERT_TRUE(form.has_value());
    first.send(send::lock_passphrase(lock_phrase));
    first.send(send::lock_repeated_passphrase(lock_phrase));
    first.settle();
    const auto submit =
        workflow_shows<AccountWorkflow::Lock, LockStageViewModel::EnterPassphrase>(first);
    ASSERT_TRUE(submit.has_value() && submit->form.submit.enabled);
    first.send(submit->form.submit.event);
    ASSERT_TRUE(first.run_until(shows_locked));
    first.settle();
    EXPECT_LE(first.pending_timers(), before);
}

}  // namespace
}  // namespace orvella::e2e
