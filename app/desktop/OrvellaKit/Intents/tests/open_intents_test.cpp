// The Open intents' events and the conditions that say their place shows: per screen, with task
// pages that count only with current details, identifiers compared canonically, unknown groups and
// identifiers refused before anything is sent, and an open form refusing the wait.
#include "app/desktop/OrvellaKit/Intents/open_intents.hpp"

#include <gtest/gtest.h>

#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/group_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/individual_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/desktop/OrvellaKit/Intents/tests/integration_views.hpp"
#include "app/desktop/OrvellaWireMirror/active_workspace_event.hpp"

namespace orvella::kit::intents {
namespace {

namespace ready_views = view::authenticated::active::ready;
using Screen = ScreenViewModel;
using documents::people::group::ContactGroup;
using localization::Locale;
using ready_views::task_summaries::screen::TaskDetailsSectionViewModel;
using ready_views::task_summaries::screen::TasksSectionScopeViewModel;
using ready_views::task_summaries::screen::TasksSelectionViewModel;
using ready_views::task_summaries::screen::TasksViewModel;
using ready_views::task_summaries::target::TargetKindViewModel;
using ready_views::workspace_activity::WorkspaceActivityViewModel;
using ready_views::workspace_activity::active::ActiveWorkspaceViewModel;

// Well-formed and in lower case. The `OpenContact` row passes the same identifier in capitals, so
// it matches only when the two are compared as identifiers and not as plain text.
constexpr const char* contact_id = "6f1c2a4e-9b3d-4e8f-a1c2-3d4e5f6a7b8c";
constexpr const char* task_id = "0d9e8f7a-6b5c-4d3e-8f2a-1b0c9d8e7f6a";

// Wraps one screen in the layers of a signed-in, ready workspace, so a condition has to find its
// way down to the screen from the root view model.
view::ViewModel showing(Screen screen, bool form_open = false) {
    ActiveWorkspaceViewModel active;
    active.screen = std::move(screen);
    if (form_open) {
        // A default workflow is enough to count as an open form. The screen stays as given, so a
        // test can have the right place and an open form in one view.
        active.workflow = ready_views::workspace_activity::WorkspaceActivityWorkflowViewModel{};
    }
    ready_views::ReadyWorkspaceViewModel workspace;
    workspace.activity = {WorkspaceActivityViewModel::Active{std::move(active)}};
    return testing::signed_in({testing::Kind::Active{{testing::ActiveViewModel::Ready{
        testing::ReadyActiveViewModel{testing::ReadyActiveViewModel::Workspace{workspace}}}}}});
}

// Sets the scope and leaves the rest at its defaults, so two lists made here differ in scope
// alone.
Screen tasks_list(TasksSectionScopeViewModel scope) {
    TasksViewModel tasks;
    tasks.tasks_section.scope = std::move(scope);
    return {Screen::TaskSummaries{tasks}};
}

// The selected task is the same whatever `current` is, and the result fits both `Screen::Task` and
// `Screen::TaskSummaries`. A test can thus vary the details or the screen, one at a time.
TasksViewModel task_page_model(bool current) {
    TasksViewModel tasks;
    tasks.tasks_section.selected = TasksSelectionViewModel{TasksSelectionViewModel::Task{task_id}};
    if (current) {
        // Otherwise the details keep their default state, which must not count as the task's page
        // even though the right task is selected.
        tasks.task_details = {TaskDetailsSectionViewModel::Current{}};
    }
    return tasks;
}

// The profile is built without an `id`, so `OpenUser` has to be satisfied by the kind; a contact
// carries one to compare with the target.
Screen individual(TargetKindViewModel kind, std::optional<std::string> id) {
    ready_views::workspace_activity::active::IndividualDetailsScreenViewModel screen;
    screen.kind = kind;
    screen.id = std::move(id);
    return {Screen::Individual{screen}};
}

Screen group(ContactGroup shown) {
    ready_views::workspace_activity::active::GroupScreenViewModel screen;
    screen.group.group = shown;
    return {Screen::Group{screen}};
}

// A condition gives true, false or an error. An error comes back as false, so the expectation
// inside is what keeps a caller's `EXPECT_FALSE` from taking a refusal for a place that does not
// show yet.
bool shows(const OpenRequest& request, const view::ViewModel& view) {
    const auto result = request.shows(view);
    EXPECT_TRUE(result.has_value());
    return result && *result;
}

// One request per row is evaluated against several views in turn, so its answer must depend on the
// view it is given and not on those before it.
TEST(OpenIntents, EachWaitsForItsOwnPlace) {
    const auto everyone = tasks_list({TasksSectionScopeViewModel::Everyone{}});
    const auto one_group = tasks_list({TasksSectionScopeViewModel::Group{}});
    const auto profile = individual(TargetKindViewModel::User, std::nullopt);
    const auto contact = individual(TargetKindViewModel::Contact, contact_id);
    // `task_page` has the task's screen and current details, `unavailable_page` lacks the details,
    // and `task_list_of_it` has them on the list's screen. Only the first may satisfy `OpenTask`.
    const auto task_page = Screen{Screen::Task{task_page_model(true)}};
    const auto unavailable_page = Screen{Screen::Task{task_page_model(false)}};
    const auto task_list_of_it = Screen{Screen::TaskSummaries{task_page_model(true)}};
    const struct {
        const char* method;
        std::string target;
        std::vector<Screen> shown;
        // Near misses as well as other screens: the list of one group for `OpenTasks`, or the
        // group `Align` where `partner` was asked for.
        std::vector<Screen> not_shown;
    } cases[] = {
        {"OpenTasks", "", {everyone}, {one_group, profile}},
        {"OpenUser", "anything", {profile}, {contact, everyone}},
        {"OpenContact", "6F1C2A4E-9B3D-4E8F-A1C2-3D4E5F6A7B8C", {contact}, {profile, everyone}},
        {"OpenGroup", "partner", {group(ContactGroup::Partner)}, {group(ContactGroup::Align)}},
        {"OpenTask", task_id, {task_page}, {unavailable_page, task_list_of_it}},
    };
    for (const auto& c : cases) {
        const auto request = open_request(c.method, c.target, Locale::English);
        // Ends the whole test and not just the row, because the request is dereferenced below.
        ASSERT_TRUE(request) << c.method;
        for (const auto& screen : c.shown) {
            EXPECT_TRUE(shows(*request, showing(screen))) << c.method;
        }
        for (const auto& screen : c.not_shown) {
            EXPECT_FALSE(shows(*request, showing(screen))) << c.method;
        }
        // While nothing relevant shows, the answer has to be false and not an error: an error
        // would end the wait before the place could appear.
        EXPECT_FALSE(shows(*request, testing::loading())) << c.method;
        EXPECT_FALSE(shows(*request, testing::ready())) << c.method;
    }
}

TEST(OpenIntents, SendTheirNavigationEvent) {
    using app::ActiveWorkspaceEvent;
    using workspace_activity::screens::WorkspaceDestination;
    // The workspace event lies two layers down, under `Activity` and then `Active`. It is returned
    // by value, so the copy does not depend on the request.
    const auto active_event = [](const OpenRequest& request) {
        const auto& carried =
            orvella::get<app::ReadyActiveModelEvent::Activity>(request.event.value);
        return *orvella::get<app::WorkspaceActivityEvent::Active>(carried.event.value).event;
    };
    const auto group_request = open_request("OpenGroup", "guide", Locale::English);
    ASSERT_TRUE(group_request);
    // Compares the whole event, so the text "guide" must have become `ContactGroup::Guide` inside
    // a `SelectRoot`.
    EXPECT_EQ(active_event(*group_request),
              (ActiveWorkspaceEvent{ActiveWorkspaceEvent::SelectRoot{
                  {WorkspaceDestination::Group{ContactGroup::Guide}}}}));
    const auto task_request = open_request("OpenTask", task_id, Locale::English);
    ASSERT_TRUE(task_request);
    // Held here: the navigation read from it must not outlive the event.
    const auto task_event = active_event(*task_request);
    // A task is reached with `Navigate`, where a group is a root picked with `SelectRoot`.
    const auto& navigate = orvella::get<ActiveWorkspaceEvent::Navigate>(task_event.value);
    EXPECT_TRUE(holds_alternative<WorkspaceDestination::Task>(navigate.destination.value));
}

// Group names are matched exactly: "Partner" is refused here while "partner" is accepted above,
// unlike identifiers, whose letter case does not matter. "42" fails because it is no identifier at
// all.
TEST(OpenIntents, UnknownPlacesAreRefusedBeforeAnythingIsSent) {
    for (const auto& [method, target] :
         {std::pair{"OpenGroup", "Partner"}, std::pair{"OpenGroup", ""},
          std::pair{"OpenContact", "not an identifier"}, std::pair{"OpenEntry", "42"}}) {
        const auto request = open_request(method, target, Locale::English);
        // The refusal comes from `open_request` itself, so there is no request and hence no event
        // that could be sent.
        ASSERT_FALSE(request) << method << " " << target;
        EXPECT_EQ(text(request.error(), Locale::English), "That item is no longer available.");
        EXPECT_EQ(error_name(request.error()), "app_intents.errors.not_found");
    }
}

// The list asked for does show behind the form, yet the result is an error and not true: the open
// form takes precedence over the place.
TEST(OpenIntents, AnOpenFormEndsTheWait) {
    const auto request = open_request("OpenTasks", "", Locale::English);
    ASSERT_TRUE(request);
    // Calls the condition directly, since the `shows` helper would record the expected error as a
    // failure.
    const auto result =
        request->shows(showing(tasks_list({TasksSectionScopeViewModel::Everyone{}}), true));
    ASSERT_FALSE(result);
    EXPECT_EQ(text(result.error(), Locale::English),
              "Finish or close the open form in Orvella first.");
}

}  // namespace
}  // namespace orvella::kit::intents
