// The shell's tasks screen on the benchmark workspace: one journal task due per action (4,000 at
// scale 1, up to 16,000 at scale 4, the whole list in one page), each with its open, edit, skip,
// delete and defer commands as the core renders them. Each apply figure is what the shell does
// with a view model in segments, as the core hands it over (core_ffi_view_segments): it reads them
// over the view model it read before, as the bridge does, applies the result and runs the main
// loop's turn that lays out and draws the screen:
// - first_render: the screen shown empty, then the whole list and a selected task's details;
// - unchanged: the same view model again (a sync tick renders the screen again);
// - one_changed: one task's title differs.
// scroll_frame times one frame of scrolling the due list by a wheel step, from top to bottom:
// the scroll and the repaint of the list's viewport, drawn at once. Its counters give the slowest
// frame and the number of frames; run it under a display (QT_QPA_PLATFORM=xcb with DISPLAY) to
// draw as a window does, offscreen otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/core/model/event.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_view.hpp"
#include "bench/workload/workspace_workload.hpp"
#include "lib/wire/decode_over.hpp"
#include "lib/wire/segments.hpp"

namespace {

using namespace orvella::kit::tasks;
using orvella::view::components::command::Command;
using orvella::view::components::command::CommandAction;

QApplication& application() {
    static int argc = 1;
    static char name[] = "orvella_tasks_screen_bench";
    static char* argv[] = {name, nullptr};
    static auto* made = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        return new QApplication(argc, argv);
    }();
    return *made;
}

std::string text(const orvella::bench::workload::Record& record, std::string_view field) {
    for (const auto& [name, value] : record.fields) {
        if (name == field) {
            if (const auto* found = orvella::get_if<std::string>(&value)) {
                return *found;
            }
        }
    }
    return {};
}

Command command(std::string label) {
    return {std::move(label), std::nullopt, CommandAction::Proceed,
            orvella::model::Event{orvella::model::Event::TimeChanged{}}, true};
}

DateCommandModel defer(const std::string& task_id) {
    using Route = task_models::task_details::TaskDateEditRouteViewModel;
    orvella::view::components::date::DatePickerViewModel picker;
    picker.label = "Defer";
    for (const auto* option : {"Tomorrow", "Next week", "Next month", "Custom…"}) {
        picker.options.push_back({option, option, false, command(option).event});
    }
    return {"Defer", orvella::view::icon::AppIcon::Reschedule, {Route::Task{task_id}}, picker};
}

// The due list of every action's journal task, the first one selected.
TasksModel tasks_screen(std::size_t scale) {
    static std::map<std::size_t, orvella::bench::workload::Workload> workloads;
    auto& workload =
        workloads.try_emplace(scale, orvella::bench::workload::make_workload(scale)).first->second;
    std::map<std::string, std::string> names;
    for (const auto& contact : workload.contacts) {
        names[contact.id] = text(contact, "first_name") + " " + text(contact, "last_name");
    }
    TasksModel model;
    model.title = "Tasks";
    model.empty_message = "No tasks match these filters.";
    model.tasks_section.filters.label = "Filter";
    model.tasks_section.filters.search.label = "Search";
    model.tasks_section.filters.summary = "Open tasks";
    model.tasks_section.sort.reverse = command("Show Newest First");
    SectionModel due{SectionKind::Due, "Due", {}, std::nullopt, std::nullopt};
    for (const auto& action : workload.actions) {
        JournalSummaryModel task;
        task.id = action.id;
        task.task_id = action.id;
        task.occurrence.title = text(action, "name");
        task.occurrence.target.name = names[text(action, "target")];
        task.date = {task_models::tasks::TaskDateKindViewModel::Due, "2025-03-09", "Mar 9",
                     "Today"};
        task.open = command("Open");
        task.edit = command("Edit");
        task.skip = command("Skip");
        task.delete_command = task_models::actions::ActionDeleteCommandViewModel{
            command("Delete"), "Delete?", std::nullopt, std::nullopt, std::nullopt};
        task.defer_task = defer(action.id);
        due.tasks.push_back({TaskSummaryModel::Journal{std::move(task)}});
    }
    model.tasks.sections = {std::move(due)};
    model.task_details = {DetailsSectionModel::Unavailable{"Select a task"}};
    return model;
}

// The model in segments, as the core encodes a view model it keeps rows of.
orvella::wire::Segments segments_of(const TasksModel& model) {
    return orvella::wire::encode_segments(std::make_shared<const TasksModel>(model)).value();
}

class Screen {
  public:
    Screen() {
        view_.resize(1100, 720);
        view_.show();
        QCoreApplication::processEvents();
    }
    // Read as the bridge reads a view model, over the one read before, and applied.
    void receive(const orvella::wire::Segments& view) {
        const auto segments = std::span(view.segments());
        if (!read_) {
            read_ = orvella::wire::decode<TasksModel>(segments, orvella::wire::Side::shell).value();
        } else if (!orvella::wire::decode_over(*read_, segments, orvella::wire::Side::shell)) {
            std::abort();
        }
        apply(*read_);
    }
    void apply(const TasksModel& model) {
        shown_ = model;
        view_.apply(shown_);
        QCoreApplication::processEvents();
    }
    TaskList& list() { return *view_.list()->list(); }

  private:
    orvella::kit::CoreUpdater updater_{[](const orvella::app::Event&) {}};
    TasksView view_{updater_};
    std::optional<TasksModel> read_;
    TasksModel shown_;
};

void first_render(benchmark::State& state) {
    application();
    const auto model = tasks_screen(static_cast<std::size_t>(state.range(0)));
    TasksModel empty = model;
    empty.tasks.sections.clear();
    const auto empty_segments = segments_of(empty);
    const auto segments = segments_of(model);
    // Freed after the loop: closing a screen is not part of showing one.
    std::vector<std::unique_ptr<Screen>> shown;
    for (auto _ : state) {
        state.PauseTiming();
        auto& screen = *shown.emplace_back(std::make_unique<Screen>());
        screen.receive(empty_segments);
        state.ResumeTiming();
        screen.receive(segments);
    }
    state.counters["rows"] = static_cast<double>(model.tasks.sections[0].tasks.size());
}

void unchanged(benchmark::State& state) {
    application();
    const auto segments = segments_of(tasks_screen(static_cast<std::size_t>(state.range(0))));
    Screen screen;
    screen.receive(segments);
    for (auto _ : state) {
        screen.receive(segments);
    }
}

void one_changed(benchmark::State& state) {
    application();
    const auto model = tasks_screen(static_cast<std::size_t>(state.range(0)));
    auto changed = model;
    auto& task = changed.tasks.sections[0].tasks[10];
    orvella::get<TaskSummaryModel::Journal>(task.value).task->occurrence.title = "Changed";
    const auto segments = segments_of(model);
    const auto changed_segments = segments_of(changed);
    Screen screen;
    screen.receive(segments);
    bool flip = false;
    for (auto _ : state) {
        screen.receive(flip ? segments : changed_segments);
        flip = !flip;
    }
}

// This thread's processor time: a frame whose wall time far exceeds it waited for the machine.
double thread_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void scroll_frame(benchmark::State& state) {
    application();
    const auto model = tasks_screen(static_cast<std::size_t>(state.range(0)));
    Screen screen;
    screen.apply(model);
    auto& list = screen.list();
    auto* bar = list.verticalScrollBar();
    const int step = bar->singleStep() * 3;
    double slowest = 0;
    double slowest_cpu = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpu_start = thread_cpu_ms();
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + step);
        list.viewport()->repaint();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
        slowest_cpu = std::max(slowest_cpu, thread_cpu_ms() - cpu_start);
        ++frames;
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["slowest_cpu_ms"] = slowest_cpu;
    state.counters["frames"] = static_cast<double>(frames);
}

}  // namespace

BENCHMARK(first_render)->ArgName("scale")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(unchanged)->ArgName("scale")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(one_changed)->ArgName("scale")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(scroll_frame)->ArgName("scale")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
