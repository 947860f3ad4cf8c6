// The codecs of the opened workspace's sidebar, activity and screens, instantiated once for the
// view module, with the boxes they hold.
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_view_model.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_removal.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_delete.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle_workflow.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/group_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/individual_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/journal_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/user/user_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"
#include "lib/wire/shared_impl.hpp"

// The root event's box is the view module's, compiled once beside its codec; the profile screens'
// boxes are compiled beside their codecs.
ORVELLA_WIRE_BOXED_DECLARE(orvella::model::Event);
// Both definitions that these declarations rely on are in wire_profiles.cpp. Defining the boxes
// here too would compile them twice, and a type renamed there must be renamed here.
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               IndividualDetailsScreenViewModel);
ORVELLA_WIRE_BOXED_DECLARE(
    orvella::view::authenticated::active::ready::workspace_activity::active::GroupScreenViewModel);

// The count and the pagination are not in the sidebar namespace: the first has a namespace of its
// own and the second belongs to task_summaries::filter. The sidebar types proper start after them.
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::sidebar_count_view_model::SidebarCountViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::task_summaries::filter::ListPaginationViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::sidebar::SidebarStatusViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::sidebar::SidebarSelectionViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::sidebar::SidebarTasksSummaryViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::sidebar::SidebarUserViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::sidebar::SidebarContactGroupSummaryViewModel);
// A sidebar contact is coded here like its neighbours and is given a shared form further down as
// well, so it has two lines in this file that must stay in step.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::sidebar::SidebarContactViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::sidebar::SidebarContactSectionViewModel);
// The sidebar has one choice type for filtering by contact group and another for filtering by
// lifecycle. They are independent of ContactGroupChoiceViewModel, which belongs to the contact
// form and is coded in wire_workflows.cpp.
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::sidebar::SidebarContactGroupFilterChoiceViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::sidebar::
                        SidebarContactLifecycleFilterChoiceViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::sidebar::SidebarContactsFilterViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::sidebar::SidebarViewModel);

// The lifecycle command is the one contact lifecycle type coded in this file; the confirmation,
// the failure, the impacts and the workflow are in wire_workflows.cpp.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ContactLifecycleCommandViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ActiveWorkspaceScreenViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ActiveWorkspaceNavigationEntryViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ActiveWorkspaceViewModel);
// The activity and its workflow are two types with similar names. Both have a codec here, but the
// workflow alone is also boxed below.
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::workspace_activity::WorkspaceActivityViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::
                        WorkspaceActivityWorkflowViewModel);

// Contacts of the sidebar are held through the shared form from shared_impl.hpp and not through a
// box. Here the single contact is the shared unit, whereas wire_action_workflow.cpp shares a whole
// vector of recipient choices.
ORVELLA_WIRE_SHARED_DEFINE(
    orvella::view::authenticated::active::ready::sidebar::SidebarContactViewModel);
// The codec that goes with this box is instantiated in wire.cpp together with the other account
// types, so the account screen must keep a line in both files.
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::account_status::AccountScreenViewModel);
ORVELLA_WIRE_BOXED_DEFINE(
    orvella::view::authenticated::active::ready::task_summaries::screen::TasksViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::
                              WorkspaceActivityWorkflowViewModel);
// The active workspace is boxed as a whole. Its screen and navigation entry types, coded above,
// have no box of their own here.
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                              ActiveWorkspaceViewModel);
