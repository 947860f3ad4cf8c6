// The tasks screen's journal form over a live entry: a text the workspace refused to store says
// so under its own field, and only there, until the person edits it again.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/view/authenticated/active/ready/task_summaries/task_details/task_details_builder.hpp"
#include "app/core/workspace_activity/screens/live_journal_form/live_journal_form.hpp"

namespace orvella::view::authenticated::active::ready {
namespace {

using components::form::FormFieldId;
using components::form::FormFieldViewModel;
using forms::AutosaveTiming;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using ::orvella::workspace_activity::live_text::LiveTextContentEvent;
using ::orvella::workspace_activity::screens::live_journal_form::LiveJournalForm;
namespace tasks = ::orvella::workspace_activity::screens::tasks;

// A fixed day keeps the form independent of the date on which the test runs.
const auto kToday = temporal::date::Date::from_ymd(2026, 5, 4).value();

// Marks the text as coming from the user, so the form treats it as the person's own edit.
LiveTextContentEvent typed(std::string text) {
    return {LiveTextContentEvent::Edited{TextContent{std::move(text), ContentSource::User}}};
}

// Entry and attachment are read from the form itself, so the refusal answers this form. Only the
// field varies between calls.
tasks::EntryTextCommitResult refused(const LiveJournalForm& form, tasks::EntryTextField field) {
    return {form.entry_id(),
            form.attachment(),
            {1},
            field,
            tasks::EntryTextCommitFailureKind::InvalidValue};
}

// The error under each text field of the form, by field.
std::optional<std::string> error_of(
    const task_summaries::task_details::JournalEntryFormViewModel& view, FormFieldId id) {
    // Looks in the first section only, so the schema must have at least one. Fields that are not
    // text give a null pointer, which the condition tests before it reads the id.
    for (const auto& field : view.schema.sections.front().fields) {
        if (const auto* text = get_if<FormFieldViewModel::Text>(&field.value);
            text != nullptr && text->field.id == id) {
            return text->field.error;
        }
    }
    // An absent field must not pass for a field without an error, because both return nullopt.
    // Recording a failure here makes the test fail even where nullopt was expected.
    ADD_FAILURE() << "no such text field";
    return std::nullopt;
}

TEST(JournalEntryFormView, ARefusedAutosaveSaysSoUnderItsFieldUntilEditedAgain) {
    // The stored entry starts with its optional parts empty, so no earlier text can affect the
    // errors.
    const documents::work::entry::EntryDocument document{documents::id::OccurrenceId::generate(),
                                                         std::nullopt, std::nullopt, std::nullopt,
                                                         std::nullopt};
    LiveJournalForm form(documents::id::EntryId::generate(),
                         domain::workspace::StoredEntry::from_document(document, std::nullopt), 1,
                         {1});
    task_summaries::entries::EntrySummaryViewModel entry;
    // Gives the summary the same identifier as the live form, so that both describe one entry.
    entry.id = documents::id::to_string(form.entry_id());
    // Builds the view anew on each call and captures by reference, so every check sees the form as
    // it stands at that moment.
    const auto view = [&] {
        return task_summaries::task_details::journal_entry_form_view_model(
            entry, &form, nullptr, kToday, localization::Locale::English);
    };
    // Sets the baseline: before any refusal the field has no error, so the later message must come
    // from the commit result.
    EXPECT_EQ(error_of(view(), FormFieldId::Observations), std::nullopt);

    // The text contains an escape control character. No workspace runs in this test, so the
    // refusal is handed to the form in the next statement, after the edit it answers.
    static_cast<void>(
        form.update_observations(typed("Met at cafe:\x1b good talk"), AutosaveTiming::Immediate));
    static_cast<void>(form.apply_commit_result(refused(form, tasks::EntryTextField::Observations)));
    EXPECT_EQ(error_of(view(), FormFieldId::Observations),
              "Not saved. Edit the text to try again.");
    // The refusal named Observations only, so the neighbouring field must stay without a message.
    EXPECT_EQ(error_of(view(), FormFieldId::Comments), std::nullopt);

    // The edit is debounced and no commit result follows it, so the message has to vanish on the
    // edit itself, not on a later successful save.
    static_cast<void>(
        form.update_observations(typed("Met at cafe: good talk"), AutosaveTiming::Debounced));
    EXPECT_EQ(error_of(view(), FormFieldId::Observations), std::nullopt);
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready
