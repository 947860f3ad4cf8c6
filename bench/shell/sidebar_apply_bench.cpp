// The shell's apply of the sidebar's view model on the contacts of the benchmark workspace (2,000
// at scale 1, up to 8,000 at scale 4), every contact with its open, edit, three move and lifecycle
// commands as the core renders them. Each figure is the apply plus the main loop's turn that lays
// out and draws the list (offscreen), as a render after the change costs:
// - unchanged: the same view model again (a sync tick re-renders the sidebar);
// - one_renamed: one contact's name differs;
// - search_keystroke: the search narrows the full list to the names containing "an";
// - search_cleared: the search is cleared and every contact comes back.
// Each applied view model is decoded (untimed) from the bytes the core encodes of it, as the shell
// receives one: its rows keep their bytes and share nothing with a model applied before.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/workspace_activity/screens/navigation/destination.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_view.hpp"
#include "bench/workload/workspace_workload.hpp"
#include "lib/wire/wire.hpp"

namespace {

using namespace orvella::kit::sidebar;
using orvella::view::components::command::CommandAction;
using orvella::workspace_activity::screens::IndividualScreenSelection;
using orvella::workspace_activity::screens::WorkspaceDestination;
namespace active = orvella::view::authenticated::active::ready::workspace_activity::active;

QApplication& application() {
    static int argc = 1;
    static char name[] = "orvella_sidebar_apply_bench";
    static char* argv[] = {name, nullptr};
    static auto* made = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *made;
}

Command command(std::string label, ContactGroup group) {
    return active::select_root_command(
        std::move(label), orvella::view::icon::AppIcon::Move, CommandAction::NavigateGroup,
        WorkspaceDestination{WorkspaceDestination::Group{group}}, true);
}

std::string text(const orvella::bench::workload::Record& record, std::string_view field) {
    for (const auto& [name, value] : record.fields) {
        if (name == field) {
            return orvella::get<std::string>(value);
        }
    }
    return {};
}

GroupModel group_model(ContactGroup group) {
    static const char* names[] = {"Align", "Partner", "Guide", "Network"};
    return {group, names[static_cast<int>(group)], std::nullopt,
            orvella::view::icon::AppIcon::Partner, orvella::view::color::AppColor::Partner};
}

// The workspace's contacts in sections, those whose name contains `search` (all when empty).
SidebarModel sidebar(std::size_t scale, const std::string& search) {
    static std::map<std::size_t, orvella::bench::workload::Workload> workloads;
    auto& workload =
        workloads.try_emplace(scale, orvella::bench::workload::make_workload(scale)).first->second;
    SidebarModel model;
    model.title = "People";
    model.photo_label = "Avatar";
    model.contact_filter.search.label = "Search";
    const ContactGroup groups[] = {ContactGroup::Align, ContactGroup::Partner, ContactGroup::Guide,
                                   ContactGroup::Network};
    for (const auto group : groups) {
        model.contact_sections.push_back({group_model(group), std::nullopt, {}, {}});
    }
    for (const auto& record : workload.contacts) {
        ContactModel row;
        row.name = text(record, "first_name") + " " + text(record, "last_name");
        if (!search.empty() && row.name.find(search) == std::string::npos) {
            continue;
        }
        row.id = record.id;
        const auto group_name = text(record, "group");
        std::size_t at = 0;
        while (group_model(groups[at]).name != group_name) {
            ++at;
        }
        row.group = group_model(groups[at]);
        row.lifecycle = {models::ContactLifecycle::Active, "Active"};
        const auto id = orvella::domain_identifiers::ContactIdValue::from(
            orvella::documents::id::ContactId::from_str(record.id).value());
        row.open = active::select_root_command(
            row.name, orvella::view::icon::AppIcon::Partner, CommandAction::NavigateContact,
            WorkspaceDestination{WorkspaceDestination::Individual{
                IndividualScreenSelection{IndividualScreenSelection::Contact{id}}}},
            true);
        row.edit = command("Edit Contact", groups[at]);
        for (const auto other : groups) {
            if (other != groups[at]) {
                row.move_group_commands.push_back(command("Move", other));
            }
        }
        row.lifecycle_command = {{command("Deactivate", groups[at]), "Deactivate", std::nullopt}};
        model.contact_sections[at].contacts.push_back(std::move(row));
    }
    std::erase_if(model.contact_sections,
                  [](const SectionModel& section) { return section.contacts.empty(); });
    return model;
}

SidebarModel received(const SidebarModel& model) {
    return orvella::wire::decode<SidebarModel>(orvella::wire::encode(model).value(),
                                               orvella::wire::Side::shell)
        .value();
}

class Sidebar {
  public:
    Sidebar() {
        view_.resize(320, 720);
        view_.show();
    }
    void apply(const SidebarModel& model) {
        view_.apply(model);
        QCoreApplication::processEvents();
    }

  private:
    orvella::kit::CoreUpdater updater_{[](const orvella::app::Event&) {}};
    SidebarView view_{updater_, [] {}};
};

// Applies `to` over a sidebar showing `from`, again and again.
void apply_change(benchmark::State& state, const std::string& from_search,
                  const std::string& to_search) {
    application();
    const auto scale = static_cast<std::size_t>(state.range(0));
    const auto from = sidebar(scale, from_search);
    const auto to = sidebar(scale, to_search);
    Sidebar view;
    std::optional<SidebarModel> shown;
    std::optional<SidebarModel> next;
    for (auto _ : state) {
        state.PauseTiming();
        shown = received(from);
        view.apply(*shown);
        next = received(to);
        state.ResumeTiming();
        view.apply(*next);
    }
    std::size_t rows = 0;
    for (const auto& section : to.contact_sections) {
        rows += section.contacts.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void unchanged(benchmark::State& state) {
    apply_change(state, "", "");
}

void one_renamed(benchmark::State& state) {
    application();
    const auto scale = static_cast<std::size_t>(state.range(0));
    const auto model = sidebar(scale, "");
    auto renamed = model;
    renamed.contact_sections[1].contacts[10]->name = "Someone Else";
    Sidebar view;
    view.apply(received(model));
    bool flip = false;
    std::optional<SidebarModel> next;
    for (auto _ : state) {
        state.PauseTiming();
        next = received(flip ? model : renamed);
        state.ResumeTiming();
        view.apply(*next);
        flip = !flip;
    }
}

void search_keystroke(benchmark::State& state) {
    apply_change(state, "", "an");
}

void search_cleared(benchmark::State& state) {
    apply_change(state, "an", "");
}

}  // namespace

BENCHMARK(unchanged)->ArgName("scale")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(one_renamed)->ArgName("scale")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(search_keystroke)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(search_cleared)->ArgName("scale")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
