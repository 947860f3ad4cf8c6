// The codecs of the integration answers and their rows, instantiated once for the view module.
#include "app/core/view/authenticated/active/ready/integration/confirmation_rows.hpp"
#include "app/core/view/authenticated/active/ready/integration/integration_view_model.hpp"
#include "app/core/view/authenticated/active/ready/integration/overview_rows.hpp"
#include "app/core/view/authenticated/active/ready/integration/people_rows.hpp"
#include "app/core/view/authenticated/active/ready/integration/work_rows.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

// No box is declared for the root event here, and its header is not included, in contrast to the
// neighbouring wire files. An integration type that came to hold a boxed event would need that
// declaration added, as those files have it.
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::integration::user::IntegrationUserViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::integration::contact::
                        IntegrationContactSummaryViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::integration::contact::IntegrationContactViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::integration::contact::
                        IntegrationContactsViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::integration::group::
                        IntegrationGroupSummaryViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::integration::group::IntegrationGroupViewModel);
// From the occurrences to the entries, each kind of record has a singular and a plural type. They
// are distinct types, so each needs its own line, and a new kind that follows the pattern needs
// two.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::integration::occurrence::
                        IntegrationOccurrenceViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::integration::occurrence::
                        IntegrationOccurrencesViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::integration::action::IntegrationActionViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::integration::action::IntegrationActionsViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::integration::task::IntegrationTaskViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::integration::task::IntegrationTasksViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::integration::entry::IntegrationEntryViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::integration::entry::IntegrationEntriesViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::integration::overview::
                        IntegrationOverviewViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::integration::confirmation::
                        IntegrationConfirmationViewModel);
// The response sits in the integration namespace itself, while each type above it sits in a nested
// one such as contact or task.
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::integration::IntegrationResponseViewModel);
// Four of the types are boxed: the confirmation, a single action, a single entry and the overview.
// For actions and entries it is the singular type that has the box, while
// IntegrationActionsViewModel and IntegrationEntriesViewModel have a codec alone. The user,
// contact, group, occurrence and task types are not boxed here either.
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::integration::confirmation::
                              IntegrationConfirmationViewModel);
ORVELLA_WIRE_BOXED_DEFINE(
    orvella::view::authenticated::active::ready::integration::action::IntegrationActionViewModel);
ORVELLA_WIRE_BOXED_DEFINE(
    orvella::view::authenticated::active::ready::integration::entry::IntegrationEntryViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::integration::overview::
                              IntegrationOverviewViewModel);
