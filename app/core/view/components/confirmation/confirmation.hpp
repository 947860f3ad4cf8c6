// The step before a change that removes or ends something: the review the user answers, the
// notice that the change is no longer possible, or the progress while it is carried out. Builders
// fill the review from the plan computed beforehand, so it shows what the commit will do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/target.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/form/form.hpp"
#include "app/core/view/components/text/text.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::components::confirmation {

struct ConfirmationSubjectViewModel {
    struct Action {
        std::string title;
        authenticated::active::ready::task_summaries::target::TargetViewModel target;
        std::string kind_label;
        std::string owner_label;
        friend bool operator==(const Action&, const Action&) = default;
    };
    struct Contact {
        std::string name;
        authenticated::active::ready::contact_group::ContactGroupViewModel group;
        std::optional<std::string> lifecycle_label;
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    struct Account {
        std::string label;
        friend bool operator==(const Account&, const Account&) = default;
    };
    Variant<Action, Contact, Account> value;
    friend bool operator==(const ConfirmationSubjectViewModel&,
                           const ConfirmationSubjectViewModel&) = default;
};

struct ConfirmationInputViewModel {
    struct None {
        friend bool operator==(const None&, const None&) = default;
    };
    // The next action to plan for the contact, as part of the change.
    struct NextAction {
        form::FormViewModel form;
        friend bool operator==(const NextAction&, const NextAction&) = default;
    };
    // A phrase to type exactly; `input` holds what has been typed.
    struct AccountDeletionPhrase {
        std::string required_phrase;
        text::TextInputViewModel input;
        friend bool operator==(const AccountDeletionPhrase&,
                               const AccountDeletionPhrase&) = default;
    };
    Variant<None, NextAction, AccountDeletionPhrase> value;
    friend bool operator==(const ConfirmationInputViewModel&,
                           const ConfirmationInputViewModel&) = default;
};

// How the shell presents the confirm button.
enum class ConfirmationCommandRole : std::uint32_t { Standard, Destructive };

struct ConfirmationReviewViewModel {
    std::string title;
    ConfirmationSubjectViewModel subject;
    std::string message;
    std::string impact_summary;
    ConfirmationInputViewModel input;
    // Why the previous attempt failed; absent on the first showing.
    std::optional<std::string> failure_message;
    // Disabled while the required input is missing.
    command::Command confirm;
    command::Command cancel;
    ConfirmationCommandRole role = ConfirmationCommandRole::Standard;
    friend bool operator==(const ConfirmationReviewViewModel&,
                           const ConfirmationReviewViewModel&) = default;
};

struct ConfirmationUnavailableViewModel {
    std::string title;
    std::string message;
    command::Command dismiss;
    friend bool operator==(const ConfirmationUnavailableViewModel&,
                           const ConfirmationUnavailableViewModel&) = default;
};

struct ConfirmationViewModel {
    // The larger states are boxed so the choice itself stays small.
    struct Review {
        wire::Boxed<ConfirmationReviewViewModel> review;
        friend bool operator==(const Review&, const Review&) = default;
    };
    struct Unavailable {
        wire::Boxed<ConfirmationUnavailableViewModel> unavailable;
        friend bool operator==(const Unavailable&, const Unavailable&) = default;
    };
    // Under way: no buttons.
    struct Submitting {
        std::string title;
        std::string message;
        friend bool operator==(const Submitting&, const Submitting&) = default;
    };
    Variant<Review, Unavailable, Submitting> value;
    friend bool operator==(const ConfirmationViewModel&, const ConfirmationViewModel&) = default;
};

// The texts of one change's review, built by that change's own review-text type so that a change
// confirmed elsewhere reads the same.
struct ConfirmationReviewText {
    std::string title;
    std::string message;
    std::string impact_summary;
    std::string confirm_label;
    std::string cancel_label;
    ConfirmationCommandRole role = ConfirmationCommandRole::Standard;
    friend bool operator==(const ConfirmationReviewText&, const ConfirmationReviewText&) = default;
};

// What a review confirms and how: the confirm button's action and event, whether the required
// input is complete, and the event that closes the review.
struct ConfirmationReviewCommands {
    command::CommandAction confirm_action = command::CommandAction::Cancel;
    wire::Boxed<model::Event> confirm_event;
    bool can_confirm = true;
    wire::Boxed<model::Event> cancel_event;
};

// The review of a change: its texts, what it is about and the input it asks for, the previous
// attempt's failure when there was one, and confirm and cancel buttons without icons.
ConfirmationViewModel review_confirmation(ConfirmationReviewText text,
                                          ConfirmationSubjectViewModel subject,
                                          ConfirmationInputViewModel input,
                                          std::optional<std::string> failure_message,
                                          ConfirmationReviewCommands commands);

// The notice shown instead of a review whose plan was refused: the review's title, the common
// "no longer available" message and one "Done" command that sends the workflow's cancel event.
ConfirmationViewModel unavailable_confirmation(std::string title, localization::Locale locale,
                                               wire::Boxed<model::Event> cancel_event);

}  // namespace orvella::view::components::confirmation

ORVELLA_WIRE_VARIANT(orvella::view::components::confirmation::ConfirmationSubjectViewModel,
                     "ConfirmationSubjectViewModel", 3, action, contact, account);
ORVELLA_WIRE_VARIANT(orvella::view::components::confirmation::ConfirmationInputViewModel,
                     "ConfirmationInputViewModel", 3, none, nextAction, accountDeletionPhrase);
ORVELLA_WIRE_ENUM(orvella::view::components::confirmation::ConfirmationCommandRole,
                  "ConfirmationCommandRole", Standard, Destructive);
ORVELLA_WIRE_VARIANT(orvella::view::components::confirmation::ConfirmationViewModel,
                     "ConfirmationViewModel", 3, review, unavailable, submitting);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::components::confirmation::ConfirmationReviewViewModel);
ORVELLA_WIRE_BOXED_DECLARE(
    orvella::view::components::confirmation::ConfirmationUnavailableViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::confirmation::ConfirmationViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::confirmation::ConfirmationReviewViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::confirmation::ConfirmationSubjectViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::confirmation::ConfirmationInputViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::confirmation::ConfirmationCommandRole);
ORVELLA_WIRE_DECLARE(orvella::view::components::confirmation::ConfirmationUnavailableViewModel);
