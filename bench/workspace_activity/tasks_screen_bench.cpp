// One tasks-screen event on the shared workload (26,000 records at scale 1) and on twice and
// four times its size, timed from the event to the updated state: the screen's answer, the
// commits it asks for applied through the store, and the navigation reconciled with the
// workspace afterwards, as the active workspace does after every event. The `_view` variants
// also build the tasks screen's view model from the new state and encode it in segments, as the
// render that follows the event hands it to the shell (core_ffi_view_segments); the list is
// unpaged, as the screen opens; they run twenty events a repetition, five left their medians
// apart by a third on a shared machine. Their counters give the encoding's share
// (`encode_ms`) and, untimed beside it, the flat encoding of the same view model
// (`flat_encode_ms`, what core_ffi_view writes), both in CPU ms per event.
// Saving an action planned from the screen's Add action is timed the same way: the workflow's save,
// its commit applied through the store, the navigation reconciled and, in `save_action_view`, the
// tasks screen's view model built and encoded.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/domain/work/entry/edit.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_view_memo.hpp"
#include "app/core/workspace_activity/activity_commits/entity_commits.hpp"
#include "app/core/workspace_activity/activity_commits/entry_text_commit.hpp"
#include "app/core/workspace_activity/screens/navigation/navigation_state.hpp"
#include "app/core/workspace_activity/screens/tasks/entry_next_action_state.hpp"
#include "app/core/workspace_activity/store/memory_store.hpp"
#include "bench/domain/domain_workspace.hpp"
#include "lib/wire/segments.hpp"

namespace {

using orvella::bench::domain::DomainWorkspace;
using orvella::forms::AutosaveTiming;
using orvella::workspace_activity::MemoryWorkspaceStore;
using orvella::workspace_activity::active::ActiveWorkspaceUpdate;
using orvella::workspace_activity::navigation::NavigationState;
using orvella::workspace_activity::screens::HomeSelection;
using orvella::workspace_activity::screens::Screen;
using orvella::workspace_activity::task_selection::context::TasksContext;
namespace tasks = orvella::workspace_activity::screens::tasks;

const DomainWorkspace& workspace_at(std::size_t scale) {
    static std::map<std::size_t, DomainWorkspace> built;
    auto found = built.find(scale);
    if (found == built.end()) {
        found = built.emplace(scale, orvella::bench::domain::domain_workspace(scale)).first;
    }
    return found->second;
}

// The tasks home of an opened workspace, its projections built once as on arrival and its view
// model rendered once.
class OpenTasksScreen {
  public:
    explicit OpenTasksScreen(const DomainWorkspace& workspace)
        : today_(workspace.today), store_(workspace.document, workspace.today) {
        store_.cached().reconcile_domain_invariants(today_);
        TasksContext::read(store_, today_, store_.time_zone(), [&](const TasksContext& context) {
            navigation_.screens.push_back(Screen::from_selection_with_default_selection(
                HomeSelection{HomeSelection::Tasks{}}, context, true));
        });
        // Shown once on opening, as the window draws it before any event.
        render();
    }

    tasks::TasksScreen& screen() { return *navigation_.top()->tasks_screen(); }
    MemoryWorkspaceStore& store() { return store_; }
    orvella::temporal::date::Date today() const { return today_; }

    template <class Use>
    decltype(auto) read(Use use) {
        return TasksContext::read(store_, today_, store_.time_zone(), use);
    }

    // The event, its commits, and the reconciliation that follows every event.
    void send(tasks::TasksScreenEvent event, AutosaveTiming timing) {
        auto update = read([&](const TasksContext& context) {
            return screen().update(std::move(event), context, timing, true);
        });
        for (const auto& sentiment : update.entry_sentiments) {
            benchmark::DoNotOptimize(store_.apply_operation(
                orvella::domain::work::entry::edit::EditEntrySentimentOperation{
                    sentiment.sentiment, sentiment.entry_id}));
        }
        std::vector<tasks::EntryTextCommitResult> results;
        for (const auto& commit : update.entry_texts) {
            results.push_back(
                orvella::workspace_activity::activity_commits::apply_entry_text_commit(commit,
                                                                                       store_));
        }
        if (update.complete_entry) {
            auto completed =
                std::move(update.complete_entry->command)
                    .execute(store_, orvella::temporal::time::Instant{1'780'000'000, 0}, today_);
            if (!completed) {
                throw std::runtime_error("completion refused");
            }
        }
        read([&](const TasksContext& context) { navigation_.reconcile(context, true); });
        // Each stored text is answered to the screen as the next event.
        for (auto& result : results) {
            send({tasks::TasksScreenEvent::EntryTextCommitted{std::move(result)}}, timing);
        }
    }

    // The reconciliation that follows every event.
    void reconcile() {
        read([&](const TasksContext& context) { navigation_.reconcile(context, true); });
    }

    // The tasks screen's view model of the current state, encoded in segments. Given the state, the
    // flat encoding of the same view model is timed aside, the benchmark's clock paused.
    void render(benchmark::State* state = nullptr) {
        read([&](const TasksContext& context) {
            auto view = orvella::view::authenticated::active::ready::task_summaries::screen::
                tasks_view_model_from_reader(
                    screen(), context.reader, *context.projection, avatars_, today_,
                    context.time_zone, orvella::localization::Locale::English, context.projection,
                    store_.cached().workspace_profile(today_));
            if (!view) {
                throw std::runtime_error("the tasks view was not built");
            }
            const auto shared = std::make_shared<const TasksViewModel>(std::move(view).value());
            const double encoding = thread_cpu_ms();
            const auto segments = orvella::wire::encode_segments(shared);
            benchmark::DoNotOptimize(segments);
            encode_ms_ += thread_cpu_ms() - encoding;
            if (state != nullptr) {
                state->PauseTiming();
                const double flat_encoding = thread_cpu_ms();
                const auto bytes = orvella::wire::encode(*shared);
                flat_encode_ms_ += thread_cpu_ms() - flat_encoding;
                encoded_bytes_ = bytes ? bytes->size() : 0;
                state->ResumeTiming();
            }
        });
    }

    // How often, per event, the shown list keyed every task anew or walked every task, how many
    // rows the render built and whether it listed the scope choices again: what following the
    // projection's changes saves.
    void count_memo_work(benchmark::State& state) {
        auto& memo = *screen().section.memo;
        const auto events = static_cast<double>(state.iterations());
        state.counters["keyings"] = static_cast<double>(memo.keyings() - keyings_) / events;
        state.counters["list_walks"] =
            static_cast<double>(memo.list_walks() - list_walks_) / events;
        state.counters["row_builds"] = static_cast<double>(row_builds(memo) - row_builds_) / events;
        state.counters["scope_choice_builds"] =
            static_cast<double>(view_memo(memo).scope_choices.builds() - scope_choice_builds_) /
            events;
        if (encoded_bytes_ > 0) {
            state.counters["view_MiB"] = static_cast<double>(encoded_bytes_) / (1024.0 * 1024.0);
            state.counters["encode_ms"] = encode_ms_ / events;
            state.counters["flat_encode_ms"] = flat_encode_ms_ / events;
        }
    }
    void start_counting() {
        encode_ms_ = 0;
        flat_encode_ms_ = 0;
        auto& memo = *screen().section.memo;
        keyings_ = memo.keyings();
        list_walks_ = memo.list_walks();
        row_builds_ = row_builds(memo);
        scope_choice_builds_ = view_memo(memo).scope_choices.builds();
    }

  private:
    using ViewMemo =
        orvella::view::authenticated::active::ready::task_summaries::screen::TasksViewMemo;
    static ViewMemo& view_memo(tasks::TaskListMemo& memo) { return ViewMemo::of(memo); }
    static std::uint64_t row_builds(tasks::TaskListMemo& memo) {
        return view_memo(memo).rows.builds();
    }

    using TasksViewModel =
        orvella::view::authenticated::active::ready::task_summaries::screen::TasksViewModel;

    // This thread's processor time.
    static double thread_cpu_ms() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }

    std::size_t encoded_bytes_ = 0;
    double encode_ms_ = 0;
    double flat_encode_ms_ = 0;
    std::uint64_t keyings_ = 0;
    std::uint64_t list_walks_ = 0;
    std::uint64_t row_builds_ = 0;
    std::uint64_t scope_choice_builds_ = 0;
    orvella::temporal::date::Date today_;
    MemoryWorkspaceStore store_;
    orvella::view::authenticated::active::ready::avatar::WorkspaceAvatarStatuses avatars_;
    NavigationState navigation_;
};

void change_filter(benchmark::State& state, bool rendered) {
    OpenTasksScreen open(workspace_at(static_cast<std::size_t>(state.range(0))));
    bool journal = false;
    open.start_counting();
    for (auto _ : state) {
        journal = !journal;
        open.send({tasks::TasksScreenEvent::TasksSection{{tasks::TasksSectionEvent::Filter{
                      {tasks::TasksSectionFilter::Kind{journal ? tasks::TaskKindFilter::Journal
                                                               : tasks::TaskKindFilter::All}}}}}},
                  AutosaveTiming::Debounced);
        if (rendered) {
            open.render(&state);
        }
    }
    open.count_memo_work(state);
}

void filter_change(benchmark::State& state) {
    change_filter(state, false);
}

void filter_change_view(benchmark::State& state) {
    change_filter(state, true);
}

// One keystroke in the search field and the next one taking it back: "ch", "che", "ch", ...
void search_keystroke_view(benchmark::State& state) {
    OpenTasksScreen open(workspace_at(static_cast<std::size_t>(state.range(0))));
    bool longer = false;
    open.start_counting();
    for (auto _ : state) {
        longer = !longer;
        open.send({tasks::TasksScreenEvent::TasksSection{
                      {tasks::TasksSectionEvent::Filter{{tasks::TasksSectionFilter::Search{
                          {longer ? "che" : "ch",
                           orvella::forms::forms::text::content::ContentSource::User}}}}}}},
                  AutosaveTiming::Debounced);
        open.render(&state);
    }
    open.count_memo_work(state);
}

// R = 0: debounced autosave (the text waits for its timer); R = 1: immediate, so each character
// is stored and its answer handed back.
void type_character(benchmark::State& state) {
    OpenTasksScreen open(workspace_at(static_cast<std::size_t>(state.range(0))));
    const auto timing = state.range(1) == 0 ? AutosaveTiming::Debounced : AutosaveTiming::Immediate;
    if (!open.screen().journal_form) {
        state.SkipWithError("the first task has no journal form");
        return;
    }
    std::string text;
    open.start_counting();
    for (auto _ : state) {
        text.push_back('a');
        open.send({tasks::TasksScreenEvent::Observations{
                      {open.screen().journal_form->attachment(),
                       {orvella::workspace_activity::live_text::LiveTextContentEvent::Edited{
                           {text, orvella::forms::forms::text::content::ContentSource::User}}}}}},
                  timing);
    }
    open.count_memo_work(state);
}

// Completing the selected entry after its journal was written and, when it needs one, its next
// step chosen: the completion is committed and the screen moves on to the next task.
void complete_entry_then(benchmark::State& state, bool rendered) {
    OpenTasksScreen open(workspace_at(static_cast<std::size_t>(state.range(0))));
    using Live = orvella::workspace_activity::live_text::LiveTextContentEvent;
    using Next = tasks::EntryNextActionEvent;
    const auto typed = [](std::string text) {
        return Live{Live::Edited{
            {std::move(text), orvella::forms::forms::text::content::ContentSource::User}}};
    };
    const auto completed = [&](const orvella::documents::id::EntryId& entry) {
        const auto stored = open.store().reader().entry(entry);
        return stored && stored->completed_at.has_value();
    };
    std::optional<orvella::documents::id::EntryId> completing;
    open.start_counting();
    for (auto _ : state) {
        state.PauseTiming();
        if (completing && !completed(*completing)) {
            state.SkipWithError("the entry was not completed");
            break;
        }
        const auto* form = open.screen().journal_form ? &*open.screen().journal_form : nullptr;
        if (form == nullptr) {
            state.SkipWithError("no journal form to complete");
            break;
        }
        const auto entry = form->entry_id();
        const auto entry_value = orvella::domain_identifiers::EntryIdValue::from(entry);
        open.send({tasks::TasksScreenEvent::Observations{{form->attachment(), typed("went well")}}},
                  AutosaveTiming::Immediate);
        open.send({tasks::TasksScreenEvent::Comments{
                      {open.screen().journal_form->attachment(), typed("next time")}}},
                  AutosaveTiming::Immediate);
        open.send({tasks::TasksScreenEvent::EditEntrySentiment{
                      entry_value, orvella::documents::work::reaction::Sentiment::Positive}},
                  AutosaveTiming::Immediate);
        const bool needs_next_step =
            orvella::holds_alternative<tasks::EntryNextActionState::Missing>(
                tasks::EntryNextActionState::for_entry(open.store().reader(), entry).value);
        if (needs_next_step) {
            open.send({tasks::TasksScreenEvent::EditEntryNextAction{entry_value,
                                                                    Next{Next::ChooseDefer{}}}},
                      AutosaveTiming::Immediate);
            open.send(
                {tasks::TasksScreenEvent::EditEntryNextAction{
                    entry_value, Next{Next::Form::select_date(open.today().add_days(7)).value}}},
                AutosaveTiming::Immediate);
        }
        state.ResumeTiming();
        open.send({tasks::TasksScreenEvent::CompleteStoredEntry{entry_value}},
                  AutosaveTiming::Immediate);
        if (rendered) {
            open.render(&state);
        }
        completing = entry;
    }
    if (completing && !completed(*completing)) {
        state.SkipWithError("the entry was not completed");
    }
    open.count_memo_work(state);
}

void complete_entry(benchmark::State& state) {
    complete_entry_then(state, false);
}

void complete_entry_view(benchmark::State& state) {
    complete_entry_then(state, true);
}

// Saving a one-time event for the next contact in turn, three days ahead, with a name of its own
// (an open action with the same name, day and contact would be refused as a duplicate): the form
// is filled untimed; the save, its commit and the reconciliation are timed, and the render when
// asked.
void save_action_then(benchmark::State& state, bool rendered) {
    const auto& workspace = workspace_at(static_cast<std::size_t>(state.range(0)));
    OpenTasksScreen open(workspace);
    namespace action = orvella::workspace_activity::workflows::action;
    using orvella::commands::individual::IndividualTarget;
    using orvella::forms::forms::date::date_picker::DatePickerEvent;
    using orvella::forms::forms::date::date_picker::DatePickerOption;
    using Transition = action::ActionWorkflowTransition;
    const auto day = open.today().add_days(3);
    std::size_t saved = 0;
    open.start_counting();
    for (auto _ : state) {
        state.PauseTiming();
        const auto& contact = workspace.contacts[saved % workspace.contacts.size()];
        auto workflow =
            action::ActionWorkflow::add_for(IndividualTarget{IndividualTarget::Contact{contact}});
        workflow.form.update({action::ActionFormEvent::EditTitle{
                                 {"Planned call " + std::to_string(saved),
                                  orvella::forms::forms::text::content::ContentSource::User}}},
                             open.today());
        workflow.form.update({action::ActionFormEvent::EditDate{DatePickerEvent{
                                 DatePickerEvent::Select{DatePickerOption::from_date(day)}}}},
                             open.today());
        state.ResumeTiming();
        auto outcome = action::update(std::move(workflow), {action::ActionWorkflowEvent::Save{}},
                                      open.today());
        if (outcome.is_continuing()) {
            state.SkipWithError("the action form could not be saved");
            break;
        }
        auto& transition = orvella::get<1>(outcome.arm).transition;
        auto committed = orvella::workspace_activity::action_commit::commit_action(
            std::move(*orvella::get<Transition::Saved>(transition.value).attempt), open.store(),
            open.today());
        if (!committed) {
            state.SkipWithError("the action was refused");
            break;
        }
        open.reconcile();
        if (rendered) {
            open.render(&state);
        }
        ++saved;
    }
    open.count_memo_work(state);
}

void save_action(benchmark::State& state) {
    save_action_then(state, false);
}

void save_action_view(benchmark::State& state) {
    save_action_then(state, true);
}

// The share of the domain in a stored character: the same text edit through the store and the
// tasks projection read again, with no screen.
void store_character(benchmark::State& state) {
    OpenTasksScreen open(workspace_at(static_cast<std::size_t>(state.range(0))));
    const auto& workspace = workspace_at(static_cast<std::size_t>(state.range(0)));
    const auto entry = workspace.open_entries.front();
    std::string text;
    for (auto _ : state) {
        text.push_back('a');
        auto stored =
            open.store().apply_operation(orvella::domain::work::entry::edit::EditEntryTextOperation{
                orvella::primitives::string::NonEmptyString::from_optional(text), entry,
                orvella::domain::work::entry::edit::EntryTextField::Observations});
        if (!stored) {
            state.SkipWithError("text edit refused");
            break;
        }
        benchmark::DoNotOptimize(open.store().projections().tasks_profile(workspace.today));
    }
}

}  // namespace

BENCHMARK(filter_change)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(type_character)
    ->ArgsProduct({{1, 2, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(store_character)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(complete_entry)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(filter_change_view)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(search_keystroke_view)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(complete_entry_view)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(save_action)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(save_action_view)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
