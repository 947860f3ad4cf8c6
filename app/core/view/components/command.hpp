// A control the core renders: its label, icon and role, and the whole root event the shell sends
// back unchanged when it is used. A disabled command keeps its event; the shell must not send it.
// The event is boxed, so that a file holding a view model neither parses the event tree nor
// compiles its copies; the view's boxed_event.cpp instantiates the box.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/view/icon.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::model {
struct Event;
}  // namespace orvella::model

namespace orvella::view::components::command {

// What kind of control it is; it never changes what the event does.
enum class CommandAction : std::uint32_t {
    Login,
    Recover,
    SubmitName,
    ConfirmRecoveryKey,
    DeclineRecoveryKey,
    CopyRecoveryKey,
    SubmitPassphrase,
    Dismiss,
    ResendCode,
    UnlockPassphrase,
    SubmitRecoveryKey,
    LockWorkspace,
    ChangePassphrase,
    RotateRecoveryKey,
    ReturnWithoutLocking,
    AdmitClient,
    RejectClient,
    AcknowledgeAdmission,
    Retry,
    Close,
    AddContact,
    ManageAccount,
    DeleteAccount,
    ContinueAccountDeletion,
    ConfirmAccountDeletion,
    RevokeDevice,
    NavigateTasks,
    NavigateGroup,
    NavigateContact,
    NavigateUser,
    AddAction,
    EditGroup,
    EditContact,
    EditUser,
    RecordInteraction,
    EditAction,
    DeleteContact,
    DeactivateContact,
    ActivateContact,
    DeleteTask,
    EndAction,
    OpenTasks,
    DeferTask,
    RescheduleOccurrence,
    SkipOccurrence,
    SortTasks,
    CompleteTask,
    EditEntry,
    DoneEditingEntry,
    SaveEntry,
    SaveContact,
    SaveUser,
    SaveGroup,
    SaveAction,
    Cancel,
    Back,
    ChooseNextAction,
    SelectDate,
    Logout,
    Proceed,
    MoveContactGroup,
    ClearTaskSearch,
};

struct Command {
    // Already localized; never a key.
    std::string label;
    // Absent for text-only controls.
    std::optional<icon::AppIcon> icon;
    CommandAction action = CommandAction::Retry;
    wire::Boxed<model::Event> event;
    bool enabled = true;
    friend bool operator==(const Command&, const Command&) = default;
};

}  // namespace orvella::view::components::command

ORVELLA_WIRE_ENUM(orvella::view::components::command::CommandAction, "CommandAction", Login,
                  Recover, SubmitName, ConfirmRecoveryKey, DeclineRecoveryKey, CopyRecoveryKey,
                  SubmitPassphrase, Dismiss, ResendCode, UnlockPassphrase, SubmitRecoveryKey,
                  LockWorkspace, ChangePassphrase, RotateRecoveryKey, ReturnWithoutLocking,
                  AdmitClient, RejectClient, AcknowledgeAdmission, Retry, Close, AddContact,
                  ManageAccount, DeleteAccount, ContinueAccountDeletion, ConfirmAccountDeletion,
                  RevokeDevice, NavigateTasks, NavigateGroup, NavigateContact, NavigateUser,
                  AddAction, EditGroup, EditContact, EditUser, RecordInteraction, EditAction,
                  DeleteContact, DeactivateContact, ActivateContact, DeleteTask, EndAction,
                  OpenTasks, DeferTask, RescheduleOccurrence, SkipOccurrence, SortTasks,
                  CompleteTask, EditEntry, DoneEditingEntry, SaveEntry, SaveContact, SaveUser,
                  SaveGroup, SaveAction, Cancel, Back, ChooseNextAction, SelectDate, Logout,
                  Proceed, MoveContactGroup, ClearTaskSearch);
