// Integration requests on the shared workload (2,000 contacts at scale 1) and on twice and four
// times its size, through the integration desk of an opened workspace whose projections were
// built on arrival: a page of 50 contacts with the total of matches, and a contact edit from its
// event to its answer in the integration view model, encoded as the view call writes it. Each
// answer is acknowledged before the next request, as a client reading it would.
#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>
#include <string>

#include "app/core/integration/service/integration.hpp"
#include "app/core/view/authenticated/active/ready/integration/integration_answers.hpp"
#include "app/core/workspace_activity/store/memory_store.hpp"
#include "bench/domain/domain_workspace.hpp"
#include "lib/wire/wire.hpp"

namespace {

using orvella::bench::domain::DomainWorkspace;
using orvella::commands::request::CommandRequest;
using orvella::integration::integration::Integration;
using orvella::integration::integration::IntegrationEvent;
using orvella::workspace_activity::MemoryWorkspaceStore;
namespace request = orvella::integration::request;
namespace tasks = orvella::workspace_activity::screens::tasks;
namespace ready = orvella::view::authenticated::active::ready;
using Answer = ready::integration::IntegrationResponseViewModel;

const DomainWorkspace& workspace_at(std::size_t scale) {
    static std::map<std::size_t, DomainWorkspace> built;
    auto found = built.find(scale);
    if (found == built.end()) {
        found = built.emplace(scale, orvella::bench::domain::domain_workspace(scale)).first;
    }
    return found->second;
}

request::RequestIdValue request_id() {
    return request::RequestIdValue::from_uuid(orvella::primitives::uuid::Uuid::generate_v4());
}

class OpenDesk {
  public:
    explicit OpenDesk(const DomainWorkspace& workspace)
        : store_(workspace.document, workspace.today) {
        store_.cached().reconcile_domain_invariants(workspace.today);
        static_cast<void>(store_.projections().workspace_profile(workspace.today));
        avatars_ = [](const auto&) {
            return orvella::integration::snapshots::AvatarStatus{
                orvella::integration::snapshots::AvatarStatus::Unavailable{}};
        };
    }

    // The request handled, its answer rendered, encoded and acknowledged; fails unless the
    // answer is of the kind `Answer`.
    template <class Answer>
    void send(IntegrationEvent event, const request::RequestIdValue& id) {
        benchmark::DoNotOptimize(desk_.update(std::move(event), {store_, avatars_}));
        const auto rendered = ready::integration::integration_view_model(
            desk_, store_.reader(), orvella::localization::Locale::English);
        benchmark::DoNotOptimize(orvella::wire::encode(rendered));
        const auto answer = rendered.responses.find(id.as_str());
        if (answer == rendered.responses.end() ||
            !orvella::holds_alternative<Answer>(answer->second.value)) {
            throw std::runtime_error("the request was not answered as expected");
        }
        benchmark::DoNotOptimize(
            desk_.update({IntegrationEvent::Acknowledge{id}}, {store_, avatars_}));
    }

  private:
    MemoryWorkspaceStore store_;
    orvella::integration::snapshots::AvatarResolver avatars_;
    Integration desk_;
};

void ContactsPage(benchmark::State& state) {
    OpenDesk desk(workspace_at(static_cast<std::size_t>(state.range(0))));
    orvella::workspace_activity::activity::SidebarContactsFilter filter;
    filter.pagination = {{tasks::PaginationPolicy::Limited{{50}}}, {100}};
    for (auto _ : state) {
        const auto id = request_id();
        desk.send<Answer::Contacts>(
            {IntegrationEvent::Query{
                id, {orvella::integration::query::QueryRequest::Contacts{filter}}}},
            id);
    }
}

void ContactEditCommand(benchmark::State& state) {
    const auto& workspace = workspace_at(static_cast<std::size_t>(state.range(0)));
    OpenDesk desk(workspace);
    const auto contact =
        orvella::domain_identifiers::ContactIdValue::from(workspace.contacts.at(7));
    bool flip = false;
    for (auto _ : state) {
        const auto id = request_id();
        flip = !flip;
        CommandRequest edit{
            CommandRequest::UpdateContact{{contact,
                                           {},
                                           {},
                                           orvella::documents::OperationValue<std::string>::changed(
                                               flip ? "met at a talk" : "met at work"),
                                           {},
                                           {}}}};
        desk.send<Answer::Contact>({IntegrationEvent::Command{id, std::move(edit)}}, id);
    }
}

}  // namespace

BENCHMARK(ContactsPage)->Arg(1)->Arg(2)->Arg(4)->ArgName("scale")->Unit(benchmark::kMicrosecond);
BENCHMARK(ContactEditCommand)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->ArgName("scale")
    ->Unit(benchmark::kMicrosecond);
