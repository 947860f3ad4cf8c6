// The codecs of forms, confirmations and menus, and the boxes of a confirmation's larger states
// and of the contact's menu, instantiated once for the module; the fields' pickers, inputs and
// recurrence sections are walked by wire.cpp's codecs.
#include "app/core/integration/confirmation_reason.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/commands/menus.hpp"
#include "app/core/view/components/confirmation/confirmation.hpp"
#include "app/core/view/components/form/avatar_editor.hpp"
#include "app/core/view/components/form/form.hpp"
#include "app/core/view/components/form/form_field_id.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"
#include "lib/wire/shared_impl.hpp"

// The index of an enum case is what travels, so reordering cases changes the meaning of bytes
// already written.
ORVELLA_WIRE_DEFINE(orvella::view::components::form::FormFieldId);
ORVELLA_WIRE_DEFINE(orvella::view::components::form::FormChoiceCardinality);
// The Saved case relies on the avatar status codec from wire.cpp: a saved, hydrating avatar is
// index 0 and then index 2, eight bytes.
ORVELLA_WIRE_DEFINE(orvella::view::components::form::AvatarEditorPreviewViewModel);
// The optional removal text sits mid-way, so the members after it have no fixed offset.
ORVELLA_WIRE_DEFINE(orvella::view::components::form::AvatarEditorViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::components::form::FormTextFieldViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::components::form::FormDateFieldViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::components::form::FormChoiceOptionViewModel);
// The shared list of options has a definition of its own, besides the one for a single option
// above.
ORVELLA_WIRE_SHARED_DEFINE(std::vector<orvella::view::components::form::FormChoiceOptionViewModel>);
ORVELLA_WIRE_DEFINE(orvella::view::components::form::FormChoiceFieldViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::components::form::FormSentimentOptionViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::components::form::FormSentimentFieldViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::components::form::FormAvatarFieldViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::components::form::FormFieldViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::components::form::FormSectionViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::components::form::FormViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::components::confirmation::ConfirmationSubjectViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::components::confirmation::ConfirmationInputViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::components::confirmation::ConfirmationCommandRole);
ORVELLA_WIRE_DEFINE(orvella::view::components::confirmation::ConfirmationReviewViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::components::confirmation::ConfirmationUnavailableViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::components::confirmation::ConfirmationViewModel);
// The integration module holds no sources; the reason of its confirmations is coded with the
// confirmations here.
ORVELLA_WIRE_DEFINE(orvella::integration::snapshots::confirmation::ConfirmationReason);
// The two larger confirmation states are each defined twice, above as plain values and here for
// the box that holds them. A renamed type has to change in both places.
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::components::confirmation::ConfirmationReviewViewModel);
ORVELLA_WIRE_BOXED_DEFINE(
    orvella::view::components::confirmation::ConfirmationUnavailableViewModel);
// The closing log-out command is not optional and so has no tag in front, unlike the lock command.
ORVELLA_WIRE_DEFINE(orvella::view::commands::ApplicationCommandsViewModel);
ORVELLA_WIRE_SHARED_DEFINE(orvella::view::components::command::Command);
ORVELLA_WIRE_DEFINE(orvella::view::commands::NavigationCommandsViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::commands::ContactScreenCommandsViewModel);
// The index order is Tasks, User, Contact, Group; the menu tests pin it, and index 4 is refused.
ORVELLA_WIRE_DEFINE(orvella::view::commands::ScreenCommandsViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::commands::HelpCommandsViewModel);
// The box around the contact's menu adds no bytes: an empty one is its 4-byte index and 27 bytes
// of contents.
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::commands::ContactScreenCommandsViewModel);
