// Why a command, or the confirmation or decline of one, did not take effect, and why the
// workspace's rules refuse a destructive change.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/domain/people/group/group_name.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/domain_identifiers/id_value_wire.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/validation/free_text.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::integration::command {

enum class ChangeBlocked : std::uint32_t {
    AlreadyActive,
    AlreadyInactive,
    ContactHasHistory,
    ActionNotRecurring,
    ActionHasNoHistory,
    ActionAlreadyEnded,
    ActionPlannedAsNextAction,
    OccurrencePlannedAsNextAction,
    JournalTaskCompleted,
    OnlyRequiredNextAction,
    ContactPlannedAsNextAction,
    // Work planned or recorded for a contact that is inactive.
    ContactInactive
};

struct CommandFailure {
    struct NotFound {
        friend bool operator==(const NotFound&, const NotFound&) = default;
    };
    struct Unavailable {
        friend bool operator==(const Unavailable&, const Unavailable&) = default;
    };
    struct UnsavedEdits {
        friend bool operator==(const UnsavedEdits&, const UnsavedEdits&) = default;
    };
    struct OnboardingNeedsProfile {
        friend bool operator==(const OnboardingNeedsProfile&,
                               const OnboardingNeedsProfile&) = default;
    };
    struct OnboardingNeedsContact {
        friend bool operator==(const OnboardingNeedsContact&,
                               const OnboardingNeedsContact&) = default;
    };
    // The open action the individual already has.
    struct DuplicateOpenAction {
        domain_identifiers::ActionIdValue existing;
        friend bool operator==(const DuplicateOpenAction&, const DuplicateOpenAction&) = default;
    };
    struct EntryCompleted {
        friend bool operator==(const EntryCompleted&, const EntryCompleted&) = default;
    };
    struct NextActionLocked {
        friend bool operator==(const NextActionLocked&, const NextActionLocked&) = default;
    };
    struct NextActionNotNeeded {
        friend bool operator==(const NextActionNotNeeded&, const NextActionNotNeeded&) = default;
    };
    struct NextActionRequired {
        friend bool operator==(const NextActionRequired&, const NextActionRequired&) = default;
    };
    struct Blocked {
        ChangeBlocked reason = ChangeBlocked::AlreadyActive;
        friend bool operator==(const Blocked&, const Blocked&) = default;
    };
    struct ConfirmationExpired {
        friend bool operator==(const ConfirmationExpired&, const ConfirmationExpired&) = default;
    };
    struct ConfirmationMismatch {
        friend bool operator==(const ConfirmationMismatch&, const ConfirmationMismatch&) = default;
    };
    struct InvalidInput {
        friend bool operator==(const InvalidInput&, const InvalidInput&) = default;
    };
    struct DocumentRejected {
        friend bool operator==(const DocumentRejected&, const DocumentRejected&) = default;
    };
    struct WorkflowIncomplete {
        friend bool operator==(const WorkflowIncomplete&, const WorkflowIncomplete&) = default;
    };
    struct GroupNameRefused {
        domain::people::group_name::GroupNameRefusal refusal =
            domain::people::group_name::GroupNameRefusal::Blank;
        friend bool operator==(const GroupNameRefused&, const GroupNameRefused&) = default;
    };
    // A text of the request the free text rule refuses, by the request's name for it.
    struct TextRefused {
        std::string field;
        validation::TextRefusal refusal = validation::TextRefusal::TooLong;
        friend bool operator==(const TextRefused&, const TextRefused&) = default;
    };
    // The picture the command names was not kept: the asset store's reason, in its own words,
    // and whether the picture is larger than the store keeps, which the person can mend.
    struct AvatarRefused {
        std::string reason;
        bool too_large = false;
        friend bool operator==(const AvatarRefused&, const AvatarRefused&) = default;
    };
    // A text the request gives blank where the form it replays requires one, by the request's
    // name for it.
    struct ValueRequired {
        std::string field;
        friend bool operator==(const ValueRequired&, const ValueRequired&) = default;
    };
    // The change could not be stored on the device, and was taken back.
    struct NotStored {
        effects::storage::StorageFailureKind kind = effects::storage::StorageFailureKind::DiskFull;
        friend bool operator==(const NotStored&, const NotStored&) = default;
    };
    Variant<NotFound, Unavailable, UnsavedEdits, OnboardingNeedsProfile, OnboardingNeedsContact,
            DuplicateOpenAction, EntryCompleted, NextActionLocked, NextActionNotNeeded,
            NextActionRequired, Blocked, ConfirmationExpired, ConfirmationMismatch, InvalidInput,
            DocumentRejected, WorkflowIncomplete, GroupNameRefused, TextRefused, AvatarRefused,
            NotStored, ValueRequired>
        value;
    friend bool operator==(const CommandFailure&, const CommandFailure&) = default;
};

}  // namespace orvella::integration::command

ORVELLA_WIRE_ENUM(orvella::domain::people::group_name::GroupNameRefusal, "GroupNameRefusal", Blank,
                  MultipleLines, TooLong, Taken, HiddenCharacters);
ORVELLA_WIRE_ENUM(orvella::validation::TextRefusal, "TextRefusal", InvalidUtf8, TooLong, Nul,
                  ControlCharacter, LineBreak, DirectionOverride);
ORVELLA_WIRE_ENUM(orvella::integration::command::ChangeBlocked, "ChangeBlocked", AlreadyActive,
                  AlreadyInactive, ContactHasHistory, ActionNotRecurring, ActionHasNoHistory,
                  ActionAlreadyEnded, ActionPlannedAsNextAction, OccurrencePlannedAsNextAction,
                  JournalTaskCompleted, OnlyRequiredNextAction, ContactPlannedAsNextAction,
                  ContactInactive);
ORVELLA_WIRE_VARIANT(orvella::integration::command::CommandFailure, "CommandFailure", 21, notFound,
                     unavailable, unsavedEdits, onboardingNeedsProfile, onboardingNeedsContact,
                     duplicateOpenAction, entryCompleted, nextActionLocked, nextActionNotNeeded,
                     nextActionRequired, blocked, confirmationExpired, confirmationMismatch,
                     invalidInput, documentRejected, workflowIncomplete, groupNameRefused,
                     textRefused, avatarRefused, notStored, valueRequired);
ORVELLA_WIRE_DEBUG_SAFE(orvella::integration::command::CommandFailure);
ORVELLA_WIRE_DECLARE(orvella::integration::command::CommandFailure);
