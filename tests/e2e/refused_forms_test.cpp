// A change saved from a window form that the disk then refuses to store: the refused save takes
// the change back out of the workspace, and the form it came from opens again with what was typed
// and the reason, for each kind of disk; saved again once the disk takes writes, it is stored and
// still there after a restart. Journal texts and the sentiment stay and are stored by themselves,
// a change made without a form is told on the tasks screen and made again by itself, and a
// workspace opened on a refusing disk says so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_workflow_view_model.hpp"
#include "app/core/view/components/catalog/save_refusal_text.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/burst_changes.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/integration_answers.hpp"
#include "tests/e2e/integration_events.hpp"
#include "tests/e2e/refusing_disk.hpp"
#include "tests/e2e/session_events.hpp"
#include "tests/e2e/stored_asset.hpp"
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

domain_identifiers::ContactIdValue stored_contact(const ScriptedShell& shell,
                                                  const std::string& last_name) {
    for (const auto& [id, contact] : stored_workspace(shell).contacts) {
        if (contact.last_name == last_name) {
            return domain_identifiers::ContactIdValue::from(id);
        }
    }
    throw std::runtime_error("no contact named " + last_name);
}

domain_identifiers::ContactIdValue hopper_in(const ScriptedShell& shell) {
    return stored_contact(shell, "Hopper");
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
    // What the workspace holds first, stored before the disk refuses.
    std::vector<send::Event> before;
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
        {"add contact",
         {},
         [](const ScriptedShell&) { return send::add_contact("Ada", "Lovelace"); },
         {"Ada", "Lovelace", "Met at the computing lab"},
         [](const ScriptedShell&) { return send::save_contact_form(); },
         "Ada Lovelace",
         std::nullopt},
        {"edit contact",
         {},
         [](const ScriptedShell& shell) {
             auto steps = send::start_contact_edit(hopper_in(shell), "Amazing Grace");
             steps.push_back(send::save_contact_form());
             return steps;
         },
         {"Amazing Grace"},
         [](const ScriptedShell&) { return send::save_contact_form(); },
         "Amazing Grace Hopper",
         "Grace Hopper"},
        // Not the last contact: a workspace without contacts goes back to onboarding.
        {"delete contact",
         send::add_contact("Ada", "Lovelace"),
         [](const ScriptedShell& shell) {
             return send::delete_contact(stored_contact(shell, "Lovelace"));
         },
         {},
         // The confirmation's own Confirm, as its reopened review offers it.
         [](const ScriptedShell& shell) {
             return send::delete_contact(stored_contact(shell, "Lovelace")).back();
         },
         std::nullopt,
         "Ada Lovelace"},
    };
}

TEST(RefusedForms, AFormWhoseSaveTheDiskRefusedOpensAgainWithWhatWasTypedAndWhy) {
    const encryption::testing::ScopedScryptWorkFactor cheap_identity(10);
    // The disks take turns, one per form, so both kinds are met at half the cost.
    const auto disks = full_and_read_only();
    const auto forms = refused_forms();
    for (std::size_t index = 0; index < forms.size(); ++index) {
        const auto& form = forms[index];
        const auto& disk = disks[index % disks.size()];
        SCOPED_TRACE(disk.name + ", " + form.name);
        LocalServer server;
        ScriptedShell shell(server, device(1));
        ASSERT_NO_FATAL_FAILURE(onboard_cheaply(shell, server, 20ms));
        send_each(shell, form.before);
        ASSERT_TRUE(settles_synced(shell));
        const auto listed_before = listed_names(shell);
        const auto writes = refuse_writes(shell, disk, [](const std::string&) { return true; });

        send_each(shell, form.steps(shell));
        shell.settle();
        const auto expect_reopened = [&] {
            const auto view = shell.view();
            const auto* reopened = shown_workflow(view);
            ASSERT_NE(reopened, nullptr) << "the form did not open again";
            EXPECT_EQ(reopened->save_refusal, view::components::save_refusal_text(
                                                  disk.kind, localization::Locale::English));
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

using JournalForm =
    view::authenticated::active::ready::task_summaries::task_details::JournalEntryFormViewModel;

// The active workspace, once onboarding is done.
const view::authenticated::active::ready::workspace_activity::WorkspaceActivityViewModel::Active*
shown_active(const view::ViewModel& view) {
    namespace ready = view::authenticated::active::ready;
    const auto* workspace = workspace_of(view);
    return workspace == nullptr
               ? nullptr
               : orvella::get_if<ready::workspace_activity::WorkspaceActivityViewModel::Active>(
                     &workspace->activity.value);
}

// The tasks screen, while it is the one shown.
const view::authenticated::active::ready::task_summaries::screen::TasksViewModel* shown_tasks(
    const view::ViewModel& view) {
    namespace ready = view::authenticated::active::ready;
    const auto* active = shown_active(view);
    const auto* screen =
        active == nullptr
            ? nullptr
            : orvella::get_if<
                  ready::workspace_activity::active::ActiveWorkspaceScreenViewModel::TaskSummaries>(
                  &active->workspace->screen.value);
    return screen == nullptr ? nullptr : &*screen->task_summaries;
}

// The journal form of the task the tasks screen shows, while its entry is open.
const JournalForm* shown_journal_form(const view::ViewModel& view) {
    namespace ready = view::authenticated::active::ready;
    const auto* tasks = shown_tasks(view);
    const auto* current =
        tasks == nullptr
            ? nullptr
            : orvella::get_if<ready::task_summaries::screen::TaskDetailsSectionViewModel::Current>(
                  &tasks->task_details.value);
    namespace details = ready::task_summaries::task_details;
    const auto* journal =
        current == nullptr
            ? nullptr
            : orvella::get_if<details::TaskDetailsViewModel::Journal>(&current->details.value);
    if (journal == nullptr || !journal->details->entry_details) {
        return nullptr;
    }
    const auto* editing = orvella::get_if<details::JournalEntryDetailsViewModel::Editing>(
        &journal->details->entry_details->value);
    return editing == nullptr ? nullptr : &editing->editing->form;
}

// The text a journal field shows and the error under it.
struct ShownText {
    std::string text;
    std::optional<std::string> error;
    friend bool operator==(const ShownText&, const ShownText&) = default;
    friend void PrintTo(const ShownText& shown, std::ostream* out) {
        *out << '"' << shown.text << "\" with error " << shown.error.value_or("none");
    }
};

std::optional<ShownText> journal_text(const JournalForm& form,
                                      view::components::form::FormFieldId id) {
    for (const auto& section : form.schema.sections) {
        for (const auto& field : section.fields) {
            using Field = view::components::form::FormFieldViewModel;
            if (const auto* text = orvella::get_if<Field::Text>(&field.value);
                text != nullptr && text->field.id == id) {
                return ShownText{text->field.input.content.value, text->field.error};
            }
        }
    }
    return std::nullopt;
}

// The day the server's clock stands at.
temporal::date::Date server_today(const LocalServer& server) {
    return *temporal::date::Date::from_sys_days(std::chrono::sys_days{
        std::chrono::days{static_cast<std::int64_t>(server.now().seconds / 86'400)}});
}

// What the workspace holds before the disk refuses, besides onboarding's.
enum class First { Nothing, CallToday, HopperPicture };

// An event with Hopper today: its journal task is the one the tasks screen shows.
commands::request::CommandRequest call_with_hopper_today(
    const LocalServer& server, const domain_identifiers::ContactIdValue& contact) {
    using documents::work::action_kind::ActionKind;
    using documents::work::action_kind::Owner;
    return {commands::request::CommandRequest::AddAction{
        {{commands::individual::IndividualTarget::Contact{documents::id::ContactId::from(contact)}},
         ActionKind::Event,
         "Call",
         {commands::add_action::ActionSchedule::OneTime{
             domain::date_value::DateValue::from(server_today(server))}},
         Owner::Mine}}};
}

TEST(RefusedForms, JournalTextsAndTheSentimentARefusedSaveTookBackStayAndAreStoredLater) {
    const encryption::testing::ScopedScryptWorkFactor cheap_identity(10);
    using view::components::form::FormFieldId;
    for (const auto& disk : full_and_read_only()) {
        SCOPED_TRACE(disk.name);
        LocalServer server;
        ScriptedShell shell(server, device(1));
        ASSERT_NO_FATAL_FAILURE(onboard_cheaply(shell, server, 20ms));
        const auto request = burst_request_id(900);
        shell.send(send::command(request, call_with_hopper_today(server, hopper_in(shell))));
        answer_to(shell, request);
        ASSERT_TRUE(settles_synced(shell));
        ASSERT_TRUE(shell.run_until([](const view::ViewModel& view) {
            return shown_journal_form(view) != nullptr;
        })) << "no journal form on the tasks screen";
        const auto form = *shown_journal_form(shell.view());
        ASSERT_TRUE(form.attachment.has_value());
        const auto writes = refuse_writes(shell, disk, [](const std::string&) { return true; });

        send_each(shell, {send::journal_observations(*form.attachment, "Went well"),
                          send::journal_comments(*form.attachment, "Call again in May"),
                          send::journal_sentiment(form.entry_id,
                                                  documents::work::reaction::Sentiment::Positive)});
        // Typed while the disk refuses, the texts are stored at the save the retry makes: the
        // refused one takes them back.
        shell.advance(6s);
        shell.settle();
        const auto reason =
            view::components::save_refusal_text(disk.kind, localization::Locale::English);
        const auto expect_kept = [&] {
            const auto view = shell.view();
            const auto* shown = shown_journal_form(view);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(journal_text(*shown, FormFieldId::Observations),
                      (ShownText{"Went well", reason}));
            EXPECT_EQ(journal_text(*shown, FormFieldId::Comments),
                      (ShownText{"Call again in May", reason}));
        };
        expect_kept();
        EXPECT_EQ(sync_status(shell), disk.status);
        shell.advance(6s);
        expect_kept();

        // The disk takes writes again: what was kept is stored without typing it again.
        *writes.refusing = false;
        ASSERT_TRUE(settles_synced(shell));
        const auto stored_view = shell.view();
        const auto* stored_form = shown_journal_form(stored_view);
        ASSERT_NE(stored_form, nullptr);
        EXPECT_EQ(journal_text(*stored_form, FormFieldId::Observations),
                  (ShownText{"Went well", std::nullopt}));

        shell.restart();
        shell.send(send::launch(server));
        ASSERT_TRUE(opens_workspace(shell));
        const auto stored = stored_workspace(shell);
        const auto entry = stored.entries.find(documents::id::EntryId::from(
            domain_identifiers::EntryIdValue::from_str(form.entry_id).value()));
        ASSERT_NE(entry, stored.entries.end());
        EXPECT_EQ(documents::view_or_empty(entry->second.observations), "Went well");
        EXPECT_EQ(documents::view_or_empty(entry->second.comments), "Call again in May");
        EXPECT_EQ(entry->second.sentiment, documents::work::reaction::Sentiment::Positive);
    }
}

// Hopper's identifier and contact, as stored.
const auto& hopper_entry(const StoredDocument& stored) {
    for (const auto& entry : stored.contacts) {
        if (entry.second.last_name == "Hopper") {
            return entry;
        }
    }
    throw std::runtime_error("no contact named Hopper");
}

const documents::people::contact::ContactDocument& hopper_of(const StoredDocument& stored) {
    return hopper_entry(stored).second;
}

domain_identifiers::ContactIdValue hopper_id(const StoredDocument& stored) {
    return domain_identifiers::ContactIdValue::from(hopper_entry(stored).first);
}

// Hopper's next step, the task onboarding made for her.
std::pair<documents::id::TaskId, documents::work::task::TaskDocument> open_task(
    const StoredDocument& stored) {
    for (const auto& [id, task] : stored.tasks) {
        if (!task.completed_at) {
            return {id, task};
        }
    }
    throw std::runtime_error("no open task");
}

// The call's scheduled occurrence.
std::optional<documents::id::OccurrenceId> call_occurrence(const StoredDocument& stored) {
    std::optional<documents::id::OccurrenceId> first;
    for (const auto& [id, occurrence] : stored.occurrences) {
        if (occurrence.name == "Call" &&
            occurrence.state == documents::work::occurrence::OccurrenceState::Scheduled &&
            (!first || occurrence.date < stored.occurrences.at(*first).date)) {
            first = id;
        }
    }
    return first;
}

// The screen in front when the change is made.
enum class Front { Tasks, HoppersScreen, HoppersGroup };

struct FormlessChange {
    const char* name;
    First first;
    Front front;
    // What the person does, read from the workspace stored before the disk refuses.
    std::function<send::Event(const StoredDocument&, const LocalServer&)> change;
    // Whether a stored workspace holds the change.
    std::function<bool(const StoredDocument& before, const StoredDocument& stored)> holds;
};

std::vector<FormlessChange> formless_changes() {
    using documents::people::group::ContactGroup;
    return {
        {"contact dropped on another group from her group's screen", First::Nothing,
         Front::HoppersGroup,
         [](const StoredDocument& stored, const LocalServer&) {
             return send::move_contact(hopper_id(stored), ContactGroup::Network);
         },
         [](const StoredDocument&, const StoredDocument& stored) {
             return hopper_of(stored).group == ContactGroup::Network;
         }},
        {"task deferred", First::Nothing, Front::Tasks,
         [](const StoredDocument& stored, const LocalServer& server) {
             return send::defer_task(domain_identifiers::TaskIdValue::from(open_task(stored).first),
                                     server_today(server).add_days(30));
         },
         [](const StoredDocument& before, const StoredDocument& stored) {
             const auto [id, task] = open_task(before);
             const auto found = stored.tasks.find(id);
             return found != stored.tasks.end() && found->second.due != task.due;
         }},
        {"contact's picture set on her screen", First::Nothing, Front::HoppersScreen,
         [](const StoredDocument& stored, const LocalServer&) {
             return send::contact_avatar(hopper_id(stored), picture, "png");
         },
         [](const StoredDocument&, const StoredDocument& stored) {
             return hopper_of(stored).avatar.has_value();
         }},
        {"contact's picture removed", First::HopperPicture, Front::Tasks,
         [](const StoredDocument& stored, const LocalServer&) {
             return send::remove_contact_avatar(hopper_id(stored));
         },
         [](const StoredDocument&, const StoredDocument& stored) {
             return !hopper_of(stored).avatar.has_value();
         }},
        {"occurrence moved to another day", First::CallToday, Front::Tasks,
         [](const StoredDocument& stored, const LocalServer& server) {
             return send::reschedule_occurrence(
                 domain_identifiers::OccurrenceIdValue::from(*call_occurrence(stored)),
                 server_today(server).add_days(3));
         },
         [](const StoredDocument& before, const StoredDocument& stored) {
             const auto planned = before.occurrences.at(*call_occurrence(before)).date;
             return std::any_of(
                 stored.occurrences.begin(), stored.occurrences.end(), [&](const auto& occurrence) {
                     return occurrence.second.name == "Call" && occurrence.second.date != planned;
                 });
         }},
    };
}

// The notice the active workspace shows over the screen in front.
std::optional<std::string> shown_notice(const view::ViewModel& view) {
    const auto* active = shown_active(view);
    return active == nullptr ? std::nullopt : active->workspace->notice;
}

// A change made without a form on the tasks screen, a contact's or a group's, that the disk
// refuses: the screen in front says it was not saved and why, it stays so while the disk refuses,
// and it is made again and stored by itself once the disk takes writes.
TEST(RefusedForms, AChangeWithoutAFormTheDiskRefusedIsToldAndMadeAgainOnceItTakesWrites) {
    const encryption::testing::ScopedScryptWorkFactor cheap_identity(10);
    const auto disks = full_and_read_only();
    const auto changes = formless_changes();
    for (std::size_t index = 0; index < changes.size(); ++index) {
        const auto& change = changes[index];
        const auto& disk = disks[index % disks.size()];
        SCOPED_TRACE(disk.name + ", " + change.name);
        LocalServer server;
        ScriptedShell shell(server, device(1));
        ASSERT_NO_FATAL_FAILURE(onboard_cheaply(shell, server, 20ms));
        if (change.first == First::CallToday) {
            const auto request = burst_request_id(900);
            shell.send(send::command(request, call_with_hopper_today(server, hopper_in(shell))));
            answer_to(shell, request);
        } else if (change.first == First::HopperPicture) {
            send_each(shell, {send::contact_avatar(hopper_in(shell), picture, "png")});
        }
        ASSERT_TRUE(settles_synced(shell));
        const auto before = stored_workspace(shell);
        if (change.first == First::CallToday) {
            ASSERT_TRUE(call_occurrence(before).has_value()) << "no call is planned";
        } else if (change.first == First::HopperPicture) {
            ASSERT_TRUE(hopper_of(before).avatar.has_value()) << "Hopper has no picture";
        }
        if (change.front == Front::HoppersScreen) {
            send_each(shell, {send::show_contact(hopper_id(before))});
        } else if (change.front == Front::HoppersGroup) {
            send_each(shell, {send::show_group(hopper_of(before).group)});
        }
        ASSERT_EQ(shown_tasks(shell.view()) != nullptr, change.front == Front::Tasks);
        // The tasks the screen lists whenever the disk is asked for a write, once watched.
        std::optional<
            view::authenticated::active::ready::task_summaries::tasks::TaskSummariesViewModel>
            listed;
        bool flickered = false;
        const auto writes = refuse_writes(shell, disk, [&](const std::string&) {
            if (listed) {
                const auto view = shell.view();
                const auto* tasks = shown_tasks(view);
                flickered = flickered || tasks == nullptr || tasks->tasks != *listed;
            }
            return true;
        });

        send_each(shell, {change.change(before, server)});
        shell.settle();
        const auto notice = "Not saved. " + view::components::save_refusal_text(
                                                disk.kind, localization::Locale::English);
        EXPECT_EQ(shown_notice(shell.view()), notice);
        EXPECT_EQ(sync_status(shell), disk.status);
        // Tried again at two retries and refused: still told, and never shown made meanwhile.
        if (change.front == Front::Tasks) {
            listed = shown_tasks(shell.view())->tasks;
        }
        const auto asked = *writes.count;
        shell.advance(6s);
        shell.advance(6s);
        shell.settle();
        EXPECT_EQ(shown_notice(shell.view()), notice);
        EXPECT_GT(*writes.count, asked) << "the disk was not tried again";
        EXPECT_FALSE(flickered) << "the retries showed the kept change made and taken back";
        listed.reset();
        EXPECT_FALSE(change.holds(before, stored_workspace(shell)));

        *writes.refusing = false;
        ASSERT_TRUE(settles_synced(shell));
        EXPECT_TRUE(change.holds(before, stored_workspace(shell))) << "the change was lost";
        EXPECT_EQ(shown_notice(shell.view()), std::nullopt)
            << "still told as not saved once stored";
    }
}

// Started again on a disk that refuses, with nothing to save: the footer names the disk rather
// than "Synced", and says "Synced" once the disk takes writes.
TEST(RefusedForms, AWorkspaceOpenedOnARefusingDiskSaysSoUntilItTakesWrites) {
    const encryption::testing::ScopedScryptWorkFactor cheap_identity(10);
    for (const auto& disk : full_and_read_only()) {
        SCOPED_TRACE(disk.name);
        LocalServer server;
        ScriptedShell shell(server, device(1));
        ASSERT_NO_FATAL_FAILURE(onboard_cheaply(shell, server, 20ms));
        ASSERT_TRUE(settles_synced(shell));

        shell.restart();
        const auto writes = refuse_writes(shell, disk, [](const std::string&) { return true; });
        shell.send(send::launch(server));
        ASSERT_TRUE(opens_workspace(shell));
        shell.advance(2s);
        EXPECT_EQ(sync_status(shell), disk.status);
        shell.advance(6s);
        EXPECT_EQ(sync_status(shell), disk.status) << "still refusing";

        *writes.refusing = false;
        EXPECT_TRUE(settles_synced(shell));
    }
}

}  // namespace
}  // namespace orvella::e2e
