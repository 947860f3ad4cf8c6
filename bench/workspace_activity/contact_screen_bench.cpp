// Opening a contact's screen from the sidebar on the shared workload (26,000 records at scale 1)
// and on twice and four times its size, one contact given a year of history: a completed journal
// entry every day of the year before today, with its occurrence and task, and the entry of today
// still open. Timed from the sidebar's event to the encoded view model of the active workspace:
// the event and the reconciliation that follows it, the contact's profile (its summary, work,
// history and heat-map) and the active workspace's view model with the contact's screen, built
// and encoded as the render writes it. `profile:0` builds the profile as a first open does (the
// projection cache holds no profile of the contact); `profile:1` finds it cached, as every later
// render of the open screen does. The tasks screen's projection is built once, untimed, as on
// arrival.
#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>
#include <string>

#include "app/core/domain/profile/people.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/workspace_activity/active/active_workspace.hpp"
#include "app/core/workspace_activity/store/memory_store.hpp"
#include "bench/domain/domain_workspace.hpp"
#include "lib/wire/wire.hpp"

namespace {

using orvella::bench::domain::DomainWorkspace;
using orvella::documents::id::ContactId;
using orvella::documents::people::individual::IndividualId;
using orvella::temporal::date::Date;
using orvella::workspace_activity::MemoryWorkspaceStore;
using orvella::workspace_activity::active::ActiveWorkspace;
using orvella::workspace_activity::active::ActiveWorkspaceEvent;
using orvella::workspace_activity::task_selection::context::TasksContext;
namespace screens = orvella::workspace_activity::screens;
namespace active_view = orvella::view::authenticated::active::ready::workspace_activity::active;
namespace work = orvella::documents::work;

constexpr int year = 365;

// A daily action of `contact`, its occurrences completed every day of the year before today
// with their entries' sentiments in turn, and today's occurrence open with its journal task.
void add_year_of_entries(DomainWorkspace& workspace, const ContactId& contact) {
    auto& document = workspace.document;
    const auto target = IndividualId::contact(contact);
    const auto action_id = orvella::documents::id::ActionId::generate();
    work::action::ActionDocument action;
    action.target = target;
    action.kind = work::action_kind::ActionKind::Commitment;
    action.name = "Daily walk";
    action.owner = work::action_kind::Owner::Mine;
    action.schedule = {work::schedule::Schedule::OneTime{workspace.today}};
    document.insert_action(action_id, action);
    const work::reaction::Sentiment sentiments[] = {
        work::reaction::Sentiment::Positive, work::reaction::Sentiment::Neutral,
        work::reaction::Sentiment::Positive, work::reaction::Sentiment::Negative};
    for (int days_ago = year; days_ago >= 0; --days_ago) {
        const Date date = workspace.today.sub_days(static_cast<std::uint32_t>(days_ago));
        const auto occurrence_id = orvella::documents::id::OccurrenceId::generate();
        document.insert_occurrence(occurrence_id,
                                   {.action_id = action_id,
                                    .target = target,
                                    .kind = action.kind,
                                    .name = action.name,
                                    .owner = action.owner,
                                    .date = date,
                                    .state = work::occurrence::OccurrenceState::Scheduled});
        const bool open = days_ago == 0;
        std::optional<orvella::temporal::time::Instant> completed;
        if (!open) {
            completed = orvella::temporal::time::Instant{
                static_cast<std::uint64_t>(date.sys_days().time_since_epoch().count()) * 86400 +
                    43200,
                0};
        }
        document.insert_entry(
            orvella::documents::id::EntryId::generate(),
            {occurrence_id,
             "Walked along the river for " + std::to_string(20 + days_ago % 40) + " minutes",
             open ? std::nullopt : std::optional(sentiments[days_ago % 4]),
             open ? std::optional<std::string>("to be written") : std::nullopt, std::nullopt});
        document.insert_task(orvella::documents::id::TaskId::generate(),
                             {.kind = {work::task::TaskReference::Journal{occurrence_id}},
                              .created = date,
                              .due = date,
                              .completed_at = completed});
    }
}

struct YearWorkspace {
    DomainWorkspace workspace;
    ContactId contact;
};

const YearWorkspace& workspace_at(std::size_t scale) {
    static std::map<std::size_t, YearWorkspace> built;
    auto found = built.find(scale);
    if (found == built.end()) {
        auto workspace = orvella::bench::domain::domain_workspace(scale);
        const auto contact = workspace.contacts.front();
        add_year_of_entries(workspace, contact);
        found = built.emplace(scale, YearWorkspace{std::move(workspace), contact}).first;
    }
    return found->second;
}

// The active workspace on its tasks home, its projections built once as on arrival.
class OpenWorkspace {
    template <class Use>
    decltype(auto) read(Use use) {
        return TasksContext::read(store_, today_, store_.time_zone(), use);
    }

  public:
    explicit OpenWorkspace(const DomainWorkspace& workspace)
        : today_(workspace.today),
          store_(workspace.document, workspace.today),
          active_(repaired_home()) {}

    // The sidebar's event for `contact`, with the reconciliation that follows every event.
    void select(const ContactId& contact) {
        const screens::WorkspaceDestination destination{screens::WorkspaceDestination::Individual{
            screens::IndividualScreenSelection{screens::IndividualScreenSelection::Contact{
                orvella::domain_identifiers::ContactIdValue::from(contact)}}}};
        read([&](const TasksContext& context) {
            benchmark::DoNotOptimize(active_.update(
                {ActiveWorkspaceEvent::SelectRoot{destination}}, context,
                orvella::forms::AutosaveTiming::Debounced,
                orvella::workspace_activity::selection::DefaultSelectionBehavior::Automatic));
            active_.reconcile(context, true);
        });
    }

    // Back to the tasks home, as another root chosen in the sidebar.
    void select_tasks() {
        read([&](const TasksContext& context) {
            benchmark::DoNotOptimize(active_.update(
                {ActiveWorkspaceEvent::SelectRoot{
                    screens::WorkspaceDestination{screens::WorkspaceDestination::Tasks{}}}},
                context, orvella::forms::AutosaveTiming::Debounced,
                orvella::workspace_activity::selection::DefaultSelectionBehavior::Automatic));
        });
    }

    // The profile of `contact` as the projection cache builds it when it has none.
    std::shared_ptr<const orvella::domain::profile::IndividualProfile> fresh_profile(
        const ContactId& contact) {
        const auto index = store_.cached().work_index();
        auto built = orvella::domain::profile::IndividualProfile::from_document(
            store_.document(), *index, IndividualId::contact(contact), today_);
        if (!built) {
            throw std::runtime_error("the contact has no profile");
        }
        return std::make_shared<const orvella::domain::profile::IndividualProfile>(
            std::move(*built));
    }

    std::shared_ptr<const orvella::domain::profile::IndividualProfile> cached_profile(
        const ContactId& contact) {
        return store_.cached().individual_profile(IndividualId::contact(contact), today_);
    }

    // The active workspace's view model, encoded; its size in bytes.
    std::size_t render(const orvella::domain::profile::IndividualProfile& profile) {
        return read([&](const TasksContext& context) {
            std::optional<orvella::temporal::error::Error> error;
            const active_view::TasksScreenSources sources{
                *context.projection, context.time_zone, &error, &profile, nullptr,
                context.projection};
            const auto view = active_view::active_workspace_view_model(
                active_, context.reader, account_, avatars_, today_,
                orvella::localization::Locale::English, &sources);
            if (error ||
                !orvella::holds_alternative<
                    active_view::ActiveWorkspaceScreenViewModel::Individual>(view.screen.value)) {
                throw std::runtime_error("the contact's screen was not built");
            }
            const auto encoded = orvella::wire::encode(view);
            benchmark::DoNotOptimize(encoded);
            return encoded.has_value() ? encoded.value().size() : 0;
        });
    }

  private:
    ActiveWorkspace repaired_home() {
        store_.cached().reconcile_domain_invariants(today_);
        return read(
            [](const TasksContext& context) { return ActiveWorkspace::initial(context, true); });
    }

    Date today_;
    MemoryWorkspaceStore store_;
    ActiveWorkspace active_;
    orvella::view::authenticated::account_status::AccountScreenViewModel account_;
    orvella::view::authenticated::active::ready::avatar::WorkspaceAvatarStatuses avatars_;
};

void open_contact_screen(benchmark::State& state) {
    const auto& built = workspace_at(static_cast<std::size_t>(state.range(0)));
    const bool cached = state.range(1) != 0;
    OpenWorkspace open(built.workspace);
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        open.select_tasks();
        state.ResumeTiming();
        open.select(built.contact);
        const auto profile =
            cached ? open.cached_profile(built.contact) : open.fresh_profile(built.contact);
        bytes = open.render(*profile);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(open_contact_screen)
    ->ArgsProduct({{1, 2, 4}, {0, 1}})
    ->ArgNames({"scale", "profile"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
