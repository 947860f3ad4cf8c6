// What the person made in the windows that the document holds but no local save has stored yet:
// the forms whose commits went into the document, as they were when saved; the journal texts and
// sentiments the tasks screen stored; and the changes made without a form (a date, a skip, a
// move, a completion, a picture). A save the disk refuses takes those edits back out of the
// document; what is kept here reopens every form with what was typed, one after the other, and
// keeps the journal changes and the formless changes to be made again once the disk takes writes,
// so nothing the person made vanishes.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_update.hpp"
#include "app/core/workspace_activity/avatar.hpp"
#include "app/core/workspace_activity/screens/tasks/journal_commits.hpp"
#include "app/core/workspace_activity/workflows/router/workspace_activity_workflow.hpp"
#include "lib/temporal/time.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_activity::active {

// A change made on a screen without a form, as it went into the document.
struct KeptCommand {
    struct MoveContact {
        commands::move_contact_group::MoveContactGroupCommand command;
    };
    struct Reschedule {
        commands::date::RescheduleOccurrenceCommand command;
    };
    struct Defer {
        commands::date::DeferTaskCommand command;
    };
    struct Skip {
        commands::date::SkipOccurrenceCommand command;
    };
    struct ScheduleTask {
        ScheduleTaskCommit scheduled;
    };
    // Completed again at the time it was first completed, on the day it was asked for.
    struct CompleteEntry {
        commands::entry::CompleteEntryCommand command;
        temporal::date::Date day;
        temporal::time::Instant completed_at;
    };
    // A picture set or removed on a screen, with its bytes: set again from them, since the
    // material of a picture no document names is cleaned away.
    struct Picture {
        avatar::AvatarEvent edit;
    };
    Variant<MoveContact, Reschedule, Defer, Skip, ScheduleTask, CompleteEntry, Picture> value;
};

struct UnstoredChange {
    // A workflow whose commit went into the document, as it stood when the person saved it.
    struct Form {
        workflows::WorkspaceActivityWorkflow workflow;
    };
    struct Text {
        screens::tasks::EntryTextCommit commit;
    };
    struct Sentiment {
        screens::tasks::EntrySentimentCommit commit;
    };
    struct Formless {
        KeptCommand command;
    };
    Variant<Form, Text, Sentiment, Formless> value;
};

// The changes refused saves took back, to be made again: each text and sentiment at most once per
// entry (the latest), and the formless changes in the order they were made.
struct KeptChanges {
    std::vector<screens::tasks::EntryTextCommit> texts;
    std::vector<screens::tasks::EntrySentimentCommit> sentiments;
    std::vector<KeptCommand> commands;

    bool empty() const { return texts.empty() && sentiments.empty() && commands.empty(); }
};

// A form a refused save took back, waiting to open again, and why it is back.
struct TakenBackForm {
    workflows::WorkspaceActivityWorkflow workflow;
    effects::storage::StorageFailureKind reason;
};

class UnstoredChanges {
  public:
    // A change the current update put into the document; it gets the update's edit generation.
    // A text or sentiment stored anew replaces what was kept of it.
    void note(UnstoredChange change);
    // After the update: the changes it noted carry `generation` when the document changed, and
    // are dropped when it did not (their commits were refused).
    void stamp(bool document_changed, std::uint64_t generation);
    // A local save stored every edit up to `stored`.
    void forget_stored(std::uint64_t stored);
    // The refused save took back every edit not stored: its forms wait to open again, in the
    // order they were saved, and its journal and formless changes are kept. True when a formless
    // change was among them.
    bool take_back(effects::storage::StorageFailureKind reason);
    // The form to open again next, the earliest first.
    std::optional<TakenBackForm> next_form();
    // A change the disk refused before it reached the document (a picture's files), kept with
    // the formless changes a refused save took back.
    void keep(KeptCommand command) { kept_.commands.push_back(std::move(command)); }
    const KeptChanges& kept() const { return kept_; }
    // The kept journal and formless changes, to be made again.
    KeptChanges take_kept() { return std::exchange(kept_, {}); }

  private:
    struct Stamped {
        UnstoredChange change;
        std::uint64_t generation = 0;
    };
    std::vector<UnstoredChange> noted_;
    std::vector<Stamped> stamped_;
    std::vector<TakenBackForm> forms_;
    KeptChanges kept_;
};

}  // namespace orvella::workspace_activity::active
