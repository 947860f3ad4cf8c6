// An edit of a journal entry's observations, sentiment or comments.
#pragma once

#include "app/core/documents/work/reaction.hpp"
#include "app/core/documents/work/work_wire.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::workflows::journal_entry_form {

using documents::work::reaction::Sentiment;

// One edit of the form, applied by `JournalEntryForm::update`. Text edits carry the content that
// replaces the field's, and validity is not checked until the form is resolved, so an event may
// well hold text that will be refused.
struct JournalEntryFormEvent {
    struct EditObservations {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const EditObservations&, const EditObservations&) = default;
    };
    // Holds a plain Sentiment, not an optional one, so an event can choose a sentiment but not
    // take the choice back.
    struct SelectSentiment {
        Sentiment sentiment;
        friend bool operator==(const SelectSentiment&, const SelectSentiment&) = default;
    };
    struct EditComments {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const EditComments&, const EditComments&) = default;
    };
    Variant<EditObservations, SelectSentiment, EditComments> value;
    friend bool operator==(const JournalEntryFormEvent&, const JournalEntryFormEvent&) = default;
};

}  // namespace orvella::workspace_activity::workflows::journal_entry_form

// The names stand in the order of the alternatives in `value`, with the sentiment between the two
// texts; keep the count and the order in step with it.
ORVELLA_WIRE_VARIANT(
    orvella::workspace_activity::workflows::journal_entry_form::JournalEntryFormEvent,
    "JournalEntryFormEvent", 3, editObservations, selectSentiment, editComments);
