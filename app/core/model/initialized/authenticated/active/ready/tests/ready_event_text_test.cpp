// The texts log records carry for the ready model's events: each case reads as its own event,
// with the inner event's text in parentheses, and nothing is redacted to a type name.
#include <gtest/gtest.h>

#include <string>

#include "app/core/model/initialized/authenticated/active/ready/ready_active_model.hpp"

namespace orvella::model::initialized::authenticated::active::ready {
namespace {

using workflow::ReadyWorkflowEvent;
namespace flows = workflow;

// Texts are compared whole, so rewording an inner event's text also breaks the outer rows that
// embed it. The rows keep small differences on purpose: the start reads "start recovery-key
// rotation" with a hyphen, while the running workflow reads "rotate recovery key (...)" without
// one.
TEST(ReadyEventText, EveryWorkflowCaseReadsAsItsOwnText) {
    struct Case {
        ReadyWorkflowEvent event;
        std::string text;
    };
    // The outer braces build the event and the inner ones the chosen case. Wrapped rows take the
    // part in parentheses from the inner event: the passphrase cancel gives "cancel passphrase
    // change", while the deletion and rotation cancels give just "cancel".
    const Case cases[] = {
        {{ReadyWorkflowEvent::StartLock{}}, "start lock"},
        {{ReadyWorkflowEvent::StartChangePassphrase{}}, "start change passphrase"},
        {{ReadyWorkflowEvent::StartDeleteAccount{}}, "start delete account"},
        {{ReadyWorkflowEvent::StartRotateRecoveryKey{}}, "start recovery-key rotation"},
        {{ReadyWorkflowEvent::Dismiss{}}, "dismiss workflow"},
        {{ReadyWorkflowEvent::Retry{}}, "retry workflow"},
        {{ReadyWorkflowEvent::Admit{{flows::admit::AdmitClientsWorkflowEvent::Acknowledge{}}}},
         "admit (acknowledge completed admission)"},
        {{ReadyWorkflowEvent::ChangePassphrase{
             {flows::change_passphrase::ChangePassphraseWorkflowEvent::Cancel{}}}},
         "change passphrase (cancel passphrase change)"},
        {{ReadyWorkflowEvent::DeleteAccount{
             {flows::delete_account::DeleteAccountWorkflowEvent::Cancel{}}}},
         "delete account (cancel)"},
        {{ReadyWorkflowEvent::Lock{{flows::lock::LockWorkflowEvent::ReturnWithoutLocking{}}}},
         "lock (return without locking)"},
        {{ReadyWorkflowEvent::RotateRecoveryKey{
             {flows::rotate::RotateRecoveryKeyWorkflowEvent::Cancel{}}}},
         "rotate recovery key (cancel)"},
    };
    for (const auto& entry : cases) {
        // EXPECT lets the loop go on after a mismatch, so one run reports each wrong row. Rows
        // carry no name; the two strings in the failure identify them.
        EXPECT_EQ(flows::to_string(entry.event), entry.text);
    }
}

TEST(ReadyEventText, TheReadyEventWrapsTheInnerEventsOwnText) {
    using Event = ReadyActiveModelEvent;
    using workspace_activity::activity::ContactLifecycleFilter;
    using workspace_activity::activity::SidebarContactsEvent;
    using workspace_activity::activity::WorkspaceActivityEvent;
    using Written = effects::storage::response::StorageWriteResponse;
    struct Case {
        Event event;
        std::string text;
    };
    // Nesting adds one pair of parentheses per level: SelectLifecycle gives "select lifecycle
    // inactive", the sidebar wraps it as "sidebar contacts (...)", and the ready event as
    // "activity (...)". The last row carries a storage response inside the avatar event, yet its
    // text stops at "content stored".
    const Case cases[] = {
        {{Event::Reset{}}, "reset"},
        {{Event::Activity{{WorkspaceActivityEvent::SidebarContacts{
             {SidebarContactsEvent::SelectLifecycle{ContactLifecycleFilter::Inactive}}}}}},
         "activity (sidebar contacts (select lifecycle inactive))"},
        {{Event::Workflow{ReadyWorkflowEvent{ReadyWorkflowEvent::StartRotateRecoveryKey{}}}},
         "workflow (start recovery-key rotation)"},
        {{Event::Workflow{ReadyWorkflowEvent{
             ReadyWorkflowEvent::Lock{{flows::lock::LockWorkflowEvent::ReturnWithoutLocking{}}}}}},
         "workflow (lock (return without locking))"},
        {{Event::Avatar{{avatar::AvatarEvent::Prepared{}}}}, "avatar (prepared avatar)"},
        {{Event::Avatar{{avatar::AvatarEvent::ContentStored{{Written::Written{}}}}}},
         "avatar (content stored)"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(to_string(entry.event), entry.text);
    }
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::active::ready
