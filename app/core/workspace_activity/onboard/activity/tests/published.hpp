// What a command asks of the shell, in the terms the activity's tests compare: how many renders,
// and the command requests it publishes on the command feed, in order.
#pragma once

#include <cstddef>
#include <vector>

#include "app/core/commands/request/command_request.hpp"
#include "app/core/effects/command_feed/command_feed.hpp"
#include "app/core/effects/render.hpp"
#include "app/core/runtime/testing/probe.hpp"

namespace orvella::workspace_activity::testing {

struct ShellRequests {
    std::size_t renders = 0;
    std::vector<orvella::commands::request::CommandRequest> published;
    std::size_t others = 0;
};

template <class E>
ShellRequests shell_requests(const runtime::testing::Probe<E>& probe) {
    ShellRequests seen;
    for (std::size_t index = 0; index < probe.request_count(); ++index) {
        if (probe.template is_request<effects::RenderOperation>(index)) {
            ++seen.renders;
        } else if (probe.template is_request<effects::command_feed::CommandFeed>(index)) {
            seen.published.push_back(
                probe.template request<effects::command_feed::CommandFeed>(index).command);
        } else {
            ++seen.others;
        }
    }
    return seen;
}

// The case indices of the published requests: 0 updateUser, 1 updateGroup, 2 updateContact,
// 3 addContact, 4 completeOnboarding, …, 16 deleteContact.
inline std::vector<std::size_t> published_cases(const ShellRequests& seen) {
    std::vector<std::size_t> cases;
    for (const auto& request : seen.published) {
        cases.push_back(request.value.index());
    }
    return cases;
}

}  // namespace orvella::workspace_activity::testing
