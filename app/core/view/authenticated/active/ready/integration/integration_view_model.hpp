// The integration answers the ready workspace retains, by request identifier: one of twenty
// answers per request, built from the service's retained response at every render.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/core/integration/command_failure.hpp"
#include "app/core/integration/query_request.hpp"
#include "app/core/view/authenticated/active/ready/integration/people_rows.hpp"
#include "app/core/view/authenticated/active/ready/integration/work_rows.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::integration::confirmation {
// Declared but not defined here: the answer below holds it in a wire::Boxed, so this header does
// without confirmation_rows.hpp. Code that builds or reads the contents must include that header,
// as integration_answers.cpp does.
struct IntegrationConfirmationViewModel;
}
namespace orvella::view::authenticated::active::ready::integration::overview {
// Boxed for the same reason; its builder comes from overview_rows.hpp.
struct IntegrationOverviewViewModel;
}

namespace orvella::view::authenticated::active::ready::integration {

// One struct per kind of answer, even where the contents are alike, so the alternative itself says
// what was asked or done. Each has its own operator==, which the defaulted comparison of the whole
// answer relies on.
struct IntegrationResponseViewModel {
    // Carries nothing: the alternative is the entire message, and two of them compare equal.
    struct Done {
        friend bool operator==(const Done&, const Done&) = default;
    };
    struct ConfirmationRequired {
        // Boxed because the type is incomplete at this point.
        wire::Boxed<confirmation::IntegrationConfirmationViewModel> confirmation;
        friend bool operator==(const ConfirmationRequired&, const ConfirmationRequired&) = default;
    };
    // Empty like Done but a type of its own, so a declined confirmation is not taken for a
    // completed command.
    struct Declined {
        friend bool operator==(const Declined&, const Declined&) = default;
    };
    struct User {
        user::IntegrationUserViewModel user;
        friend bool operator==(const User&, const User&) = default;
    };
    // The result of an edit, kept apart from the User query although both carry the same row type.
    struct UserEdited {
        user::IntegrationUserViewModel profile;
        // Copied from the service's response; it qualifies the profile beside it, so read the two
        // together.
        bool avatar_pending = false;
        friend bool operator==(const UserEdited&, const UserEdited&) = default;
    };
    struct CommandFailed {
        // Has no default member initializer here, unlike the failure in QueryFailed.
        orvella::integration::command::CommandFailure failure;
        friend bool operator==(const CommandFailed&, const CommandFailed&) = default;
    };
    struct Contact {
        contact::IntegrationContactViewModel contact;
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    struct Contacts {
        // A view model for the whole list, made by one builder call, not a bare vector as in
        // Groups.
        contact::IntegrationContactsViewModel contacts;
        friend bool operator==(const Contacts&, const Contacts&) = default;
    };
    struct Group {
        group::IntegrationGroupViewModel group;
        friend bool operator==(const Group&, const Group&) = default;
    };
    struct Groups {
        // A bare vector with no page information, in contrast to Tasks, Occurrences, Actions and
        // Entries, whose view models hold a page row as well.
        std::vector<group::IntegrationGroupSummaryViewModel> groups;
        friend bool operator==(const Groups&, const Groups&) = default;
    };
    struct Task {
        task::IntegrationTaskViewModel task;
        friend bool operator==(const Task&, const Task&) = default;
    };
    struct Tasks {
        // Holds the rows and their page together; an empty list here can still say which page it
        // is.
        task::IntegrationTasksViewModel tasks;
        friend bool operator==(const Tasks&, const Tasks&) = default;
    };
    struct Occurrence {
        occurrence::IntegrationOccurrenceViewModel occurrence;
        friend bool operator==(const Occurrence&, const Occurrence&) = default;
    };
    struct Occurrences {
        occurrence::IntegrationOccurrencesViewModel occurrences;
        friend bool operator==(const Occurrences&, const Occurrences&) = default;
    };
    struct Action {
        // The single action is boxed, while the list in Actions is held directly. The boxed type
        // needs its own declaration at the end of the header.
        wire::Boxed<action::IntegrationActionViewModel> action;
        friend bool operator==(const Action&, const Action&) = default;
    };
    struct Actions {
        action::IntegrationActionsViewModel actions;
        friend bool operator==(const Actions&, const Actions&) = default;
    };
    struct Entry {
        // Boxed like the single action, and likewise declared below.
        wire::Boxed<entry::IntegrationEntryViewModel> entry;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    struct Entries {
        entry::IntegrationEntriesViewModel entries;
        friend bool operator==(const Entries&, const Entries&) = default;
    };
    struct Overview {
        wire::Boxed<overview::IntegrationOverviewViewModel> overview;
        friend bool operator==(const Overview&, const Overview&) = default;
    };
    struct QueryFailed {
        // A starting value for a default-built object; query_answer replaces it with the actual
        // failure, so NotFound in a built answer was reported by the query.
        orvella::integration::query::QueryFailure failure =
            orvella::integration::query::QueryFailure::NotFound;
        friend bool operator==(const QueryFailed&, const QueryFailed&) = default;
    };
    // Command results and query results share this one variant. The order is repeated in the
    // ORVELLA_WIRE_VARIANT list at the end, so an alternative added in the middle must be added at
    // the same place there.
    Variant<Done, ConfirmationRequired, Declined, User, UserEdited, CommandFailed, Contact,
            Contacts, Group, Groups, Task, Tasks, Occurrence, Occurrences, Action, Actions, Entry,
            Entries, Overview, QueryFailed>
        value;
    friend bool operator==(const IntegrationResponseViewModel&,
                           const IntegrationResponseViewModel&) = default;
};

// Everything a render shows of the integration, comparable as a whole: two renders with the same
// requests and equal answers compare equal.
struct IntegrationViewModel {
    // Keyed by the request identifier's text, so entries run in the order of that text and not in
    // the order the requests arrived.
    std::map<std::string, IntegrationResponseViewModel> responses;
    friend bool operator==(const IntegrationViewModel&, const IntegrationViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::integration

// One such declaration for each of the four types held in a wire::Boxed above: confirmation,
// action, entry and overview. A newly boxed member needs one too.
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::integration::confirmation::
                               IntegrationConfirmationViewModel);
ORVELLA_WIRE_BOXED_DECLARE(
    orvella::view::authenticated::active::ready::integration::action::IntegrationActionViewModel);
ORVELLA_WIRE_BOXED_DECLARE(
    orvella::view::authenticated::active::ready::integration::entry::IntegrationEntryViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::integration::overview::
                               IntegrationOverviewViewModel);
// The count of 20 and the names mirror the variant in order, from done for Done to queryFailed for
// QueryFailed. Change the variant, the count and the names together: a name out of place would
// label one answer as another.
ORVELLA_WIRE_VARIANT(
    orvella::view::authenticated::active::ready::integration::IntegrationResponseViewModel,
    "IntegrationResponseViewModel", 20, done, confirmationRequired, declined, user, userEdited,
    commandFailed, contact, contacts, group, groups, task, tasks, occurrence, occurrences, action,
    actions, entry, entries, overview, queryFailed);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::integration::IntegrationResponseViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::integration::IntegrationViewModel);
