// A change saved from a window form that the disk then refuses to store: the refused save takes
// the change back out of the workspace, and the form it came from opens again with what was typed
// and the reason, for each kind of disk; saved again once the disk takes writes, it is stored and
// still there after a restart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_workflow_view_model.hpp"
#include "app/core/view/components/catalog/save_refusal_text.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/burst_changes.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/refusing_disk.hpp"
#include "tests/e2e/session_events.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::Not;
using ReadyWorkflow = view::authenticated::active::ready::ReadyActiveWorkflowViewModel;
using WorkspaceWorkflow =
    view::authenticated::active::ready::workspace_activity::WorkspaceActivityWorkflowViewModel;
using StoredDocument = documents::workspace::WorkspaceDocument;

domain_identifiers::ContactIdValue hopper_in(const ScriptedShell& shell) {
    for (const auto& [id, contact] : stored_workspace(shell).contacts) {
        if (contact.last_name == "Hopper") {
            return domain_identifiers::ContactIdValue::from(id);
        }
    }
    throw std::runtime_error("no contact named Hopper");
}

// The workspace workflow the sheet shows, with the reason it is open again.
const ReadyWorkflow::Workspace* shown_workflow(const view::ViewModel& view) {
    const auto* workspace = workspace_of(view);
    if (workspace == nullptr || !workspace->workflow) {
        return nullptr;
    }
    return orvella::get_if<ReadyWorkflow::Workspace>(&workspace->workflow->value);
}

// The texts the open contact form shows in its fields.
std::vector<std::string> contact_form_texts(const WorkspaceWorkflow& workflow) {
    std::vector<std::string> texts;
    const auto* contact = orvella::get_if<WorkspaceWorkflow::Contact>(&workflow.value);
    if (contact == nullptr) {
        return texts;
    }
    for (const auto& section : contact->workflow->form.sections) {
        for (const auto& field : section.fields) {
            using Field = view::components::form::FormFieldViewModel;
            if (const auto* text = orvella::get_if<Field::Text>(&field.value)) {
                texts.push_back(text->field.input.content.value);
            }
        }
    }
    return texts;
}

struct RefusedForm {
    const char* name;
    // What the person does in the form, ending with its save.
    std::function<std::vector<send::Event>(const ScriptedShell&)> steps;
    // The texts the reopened contact form shows; none for a confirmation.
    std::vector<std::string> typed;
    // The save the person makes again once the disk takes writes.
    std::function<send::Event(const ScriptedShell&)> save_again;
    // What the stored workspace holds once it went through, and what it no longer holds.
    std::optional<std::string> stored_name;
    std::optional<std::string> removed_name;
};

std::vector<RefusedForm> refused_forms() {
    return {
        {"add contact", [](const ScriptedShell&) { return send::add_contact("Ada", "Lovelace"); },
         {"Ada", "Lovelace", "Met at the computing lab"},
         [](const ScriptedShell&) { return send::save_contact_form(); }, "Ada Lovelace",
         std::nullopt},
        {"edit contact",
         [](const ScriptedShell& shell) {
             auto steps = send::start_contact_edit(hopper_in(shell), "Amazing Grace");
             steps.push_back(send::save_contact_form());
             return steps;
         },
         {"Amazing Grace"}, [](const ScriptedShell&) { return send::save_contact_form(); },
         "Amazing Grace Hopper", "Grace Hopper"},
        {"delete contact",
         [](const ScriptedShell& shell) { return send::delete_contact(hopper_in(shell)); },
         {},
         // The confirmation's own Confirm, as its reopened review offers it.
         [](const ScriptedShell& shell) { return send::delete_contact(hopper_in(shell)).back(); },
         std::nullopt, "Grace Hopper"},
    };
}

TEST(RefusedForms, AFormWhoseSaveTheDiskRefusedOpensAgainWithWhatWasTypedAndWhy) {
    const encryption::testing::ScopedScryptWorkFactor cheap_identity(10);
    for (const auto& disk : full_and_read_only()) {
        for (const auto& form : refused_forms()) {
            SCOPED_TRACE(disk.name + ", " + form.name);
            LocalServer server;
            ScriptedShell shell(server, device(1));
            ASSERT_NO_FATAL_FAILURE(onboard_cheaply(shell, server, 20ms));
            ASSERT_TRUE(settles_synced(shell));
            const auto listed_before = listed_names(shell);
            const auto writes = refuse_writes(shell, disk, [](const std::string&) { return true; });

            send_each(shell, form.steps(shell));
            shell.settle();
            const auto expect_reopened = [&] {
                const auto view = shell.view();
                const auto* reopened = shown_workflow(view);
                ASSERT_NE(reopened, nullptr) << "the form did not open again";
                EXPECT_EQ(reopened->save_refusal,
                          view::components::save_refusal_text(disk.kind,
                                                              localization::Locale::English));
                for (const auto& text : form.typed) {
                    EXPECT_THAT(contact_form_texts(reopened->workflow), Contains(text));
                }
            };
            expect_reopened();
            EXPECT_EQ(listed_names(shell), listed_before) << "the refused change is still shown";
            EXPECT_EQ(sync_status(shell), disk.status);

            // Saved again while the disk still refuses: the form comes back once more.
            send_each(shell, {form.save_again(shell)});
            shell.advance(5s);
            expect_reopened();

            *writes.refusing = false;
            shell.advance(5s);
            send_each(shell, {form.save_again(shell)});
            ASSERT_TRUE(settles_synced(shell));
            EXPECT_EQ(shown_workflow(shell.view()), nullptr) << "the form stayed open";

            shell.restart();
            shell.send(send::launch(server));
            ASSERT_TRUE(opens_workspace(shell));
            const auto names = contact_names(stored_workspace(shell));
            if (form.stored_name) {
                EXPECT_THAT(names, Contains(*form.stored_name));
            }
            if (form.removed_name) {
                EXPECT_THAT(names, Not(Contains(*form.removed_name)));
            }
        }
    }
}

}  // namespace
}  // namespace orvella::e2e
