// Tables of root events for the layout tests: the core's value and the bytes, checked with the
// core's declarations on the core side and with the shell's on the shell side. The root events are
// boxed and built, compared and checked in event_rows.cpp, so a test file compiles only the
// events it names, not the copies and comparisons of the whole tree.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/core/model/event.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::app::testing {

using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::text;

using RootEvent = wire::Boxed<model::Event>;

// Case indices one after another, as the nesting of an event writes them.
Bytes indices(std::initializer_list<std::uint32_t> path);

// A text field's content: its text, then who produced it.
forms::forms::text::content::TextContent typed(std::string value);
Bytes typed_bytes(const std::string& value);

RootEvent initialized(model::initialized::InitializedEvent event);
RootEvent authenticating(model::initialized::authenticating::AuthenticatingEvent event);
RootEvent authenticated(model::initialized::authenticated::AuthenticatedEvent event);
RootEvent active(model::initialized::authenticated::active::ActiveModelEvent event);
RootEvent ready(model::initialized::authenticated::active::ready::ReadyActiveModelEvent event);
RootEvent workflow(
    model::initialized::authenticated::active::ready::workflow::ReadyWorkflowEvent event);

struct EventRow {
    std::string name;
    RootEvent event;
    Bytes bytes;
};

// Each row encodes to its bytes and decodes back on the core side, ignoring a trailing byte;
// the shell's declarations read the same bytes, write them back unchanged, and refuse the
// trailing byte.
void expect_event_layouts(const std::vector<EventRow>& rows);

// Bytes of a root event with each side's verdict: the error text, or nothing when it decodes.
struct VerdictRow {
    std::string name;
    Bytes bytes;
    std::optional<std::string> core_error;
    std::optional<std::string> shell_error;
};

std::string core_refusal(std::uint32_t index, std::uint32_t accepted);
std::string shell_refusal(const std::string& type_name, std::uint32_t index);

// An index beyond both sides' cases.
VerdictRow refused_on_both(std::string name, Bytes bytes, const std::string& type_name,
                           std::uint32_t index, std::uint32_t accepted);

void expect_verdicts(const std::vector<VerdictRow>& rows);

// The core never writes an internal case, wherever it is nested.
void expect_internal(const RootEvent& event, const std::string& type_and_case);

}  // namespace orvella::app::testing
