// The name prompt: the first stage of a new user's registration, collecting a first and a last
// name.
#pragma once

#include "app/core/api/id.hpp"
#include "app/core/api/token.hpp"
#include "app/core/forms/text/field.hpp"
#include "app/core/model/initialized/authenticating/registration/registration_event.hpp"
#include "app/core/primitives/string.hpp"
#include "app/core/state_machine/outcome/dual.hpp"

namespace orvella::model::initialized::authenticating::registration::enter_name {

// Both fields start empty with the core as their source, so the shell adopts the empty text.
struct EnterNameScreen {
    forms::forms::text::field::Field first_name{forms::forms::text::field::FieldKind::TrimmedLine};
    forms::forms::text::field::Field last_name{forms::forms::text::field::FieldKind::TrimmedLine};

    // Both fields hold a name once trimmed; the view enables its submit command with it.
    bool can_submit() const { return first_name.is_valid() && last_name.is_valid(); }
};

// The submitted names, trimmed.
struct EnteredNames {
    primitives::string::NonEmptyString first_name;
    primitives::string::NonEmptyString last_name;
};

struct EnterNameStage {
    using Outcome =
        state_machine::outcome::dual::Outcome<EnterNameStage, EnteredNames, EnterNameEvent>;

    EnterNameScreen screen;
    api::token::RegistrationToken token;
    api::id::UserPublicId user_id;
    api::id::ClientPublicId client_id;

    static Outcome update(EnterNameStage stage, EnterNameEvent event);
};

}  // namespace orvella::model::initialized::authenticating::registration::enter_name
