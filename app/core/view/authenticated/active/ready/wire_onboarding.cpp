// The codecs of the onboarding steps' view models, instantiated once for the view module, with
// the boxes they hold.
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/goal/goal_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/people/people_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/review/review_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/user/user_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

// The root event's box is the view module's, compiled once beside its codec.
ORVELLA_WIRE_BOXED_DECLARE(orvella::model::Event);

// This type belongs to the deletion of a contact and lives in the active namespace, not in
// onboard. The other deletion types are coded in wire_workflows.cpp, so whoever changes that set
// must look here as well and must not define this codec there again.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ContactDeleteImpactViewModel);

ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::onboard::user::
                        UserScreenViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::onboard::goal::
                        GoalGroupViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::onboard::goal::
                        GoalPageViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::onboard::goal::
                        GoalScreenViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                        people::PeopleContactViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                        people::PeopleContactGroupViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                        people::PeopleScreenViewModel);
// The review step has its own contact and contact group types, separate from
// PeopleContactViewModel and PeopleContactGroupViewModel of the people step. A field added to one
// pair does not appear in the other.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                        review::ReviewContactViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                        review::ReviewContactGroupViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                        review::ReviewScreenViewModel);
// The step type sits in the onboard namespace itself, above the user, goal, people and review
// namespaces of the screens.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                        OnboardingStepViewModel);

// One box is defined for the screen of each of the four steps. The parts of a screen, such as the
// goal groups and pages or the contacts of the people and review steps, have a codec alone, and so
// has OnboardingStepViewModel. A further step with a boxed screen needs a codec line above and a
// box line here.
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                              user::UserScreenViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                              goal::GoalScreenViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                              people::PeopleScreenViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                              review::ReviewScreenViewModel);
