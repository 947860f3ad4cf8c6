// Tables of root events for the layout tests: the core's value and the bytes, checked with the
// core's declarations on the core side and with the shell's on the shell side.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/model/event.hpp"
#include "app/desktop/App/event.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::app::testing {

using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::text;

// Case indices one after another, as the nesting of an event writes them.
inline Bytes indices(std::initializer_list<std::uint32_t> path) {
    Bytes bytes;
    for (const auto index : path) {
        const auto written = wire::testing::index(index);
        bytes.insert(bytes.end(), written.begin(), written.end());
    }
    return bytes;
}

// A text field's content: its text, then who produced it.
inline forms::forms::text::content::TextContent typed(std::string value) {
    return {std::move(value), forms::forms::text::content::ContentSource::User};
}

inline Bytes typed_bytes(const std::string& value) {
    return concat({text(value), indices({0})});
}

inline model::Event initialized(model::initialized::InitializedEvent event) {
    return model::Event{model::Event::Initialized{std::move(event)}};
}

inline model::Event authenticating(model::initialized::authenticating::AuthenticatingEvent event) {
    return initialized({model::initialized::InitializedEvent::Authenticating{std::move(event)}});
}

inline model::Event authenticated(model::initialized::authenticated::AuthenticatedEvent event) {
    return initialized({model::initialized::InitializedEvent::Authenticated{std::move(event)}});
}

inline model::Event active(model::initialized::authenticated::active::ActiveModelEvent event) {
    return authenticated(
        {model::initialized::authenticated::AuthenticatedEvent::Active{std::move(event)}});
}

inline model::Event ready(
    model::initialized::authenticated::active::ready::ReadyActiveModelEvent event) {
    return active(
        {model::initialized::authenticated::active::ActiveModelEvent::Ready{std::move(event)}});
}

inline model::Event workflow(
    model::initialized::authenticated::active::ready::workflow::ReadyWorkflowEvent event) {
    using model::initialized::authenticated::active::ready::ReadyActiveModelEvent;
    return ready({ReadyActiveModelEvent::Workflow{std::move(event)}});
}

struct EventRow {
    std::string name;
    model::Event event;
    Bytes bytes;
};

// Each row encodes to its bytes and decodes back on the core side, ignoring a trailing byte;
// the shell's declarations read the same bytes, write them back unchanged, and refuse the
// trailing byte.
inline void expect_event_layouts(const std::vector<EventRow>& rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto encoded = wire::encode(row.event, wire::Side::core);
        ASSERT_TRUE(encoded.has_value()) << encoded.error().message;
        EXPECT_EQ(encoded.value(), row.bytes);
        auto trailing = row.bytes;
        trailing.push_back(0x2A);
        for (const auto& input : {row.bytes, trailing}) {
            const auto decoded = wire::decode<model::Event>(input, wire::Side::core);
            ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
            EXPECT_TRUE(decoded.value() == row.event);
        }

        const auto shell = wire::decode<Event>(row.bytes, wire::Side::shell);
        ASSERT_TRUE(shell.has_value()) << shell.error().message;
        EXPECT_EQ(wire::encode(shell.value(), wire::Side::shell).value(), row.bytes);
        EXPECT_EQ(wire::decode<Event>(trailing, wire::Side::shell).error().message,
                  "Some input bytes were not read");
    }
}

// Bytes of a root event with each side's verdict: the error text, or nothing when it decodes.
struct VerdictRow {
    std::string name;
    Bytes bytes;
    std::optional<std::string> core_error;
    std::optional<std::string> shell_error;
};

inline std::string core_refusal(std::uint32_t index, std::uint32_t accepted) {
    return wire::testing::core_index_refusal(index, accepted);
}

inline std::string shell_refusal(const std::string& type_name, std::uint32_t index) {
    return "Unknown variant index for " + type_name + ": " + std::to_string(index);
}

// An index beyond both sides' cases.
inline VerdictRow refused_on_both(std::string name, Bytes bytes, const std::string& type_name,
                                  std::uint32_t index, std::uint32_t accepted) {
    return {std::move(name), std::move(bytes), core_refusal(index, accepted),
            shell_refusal(type_name, index)};
}

inline void expect_verdicts(const std::vector<VerdictRow>& rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto core = wire::decode<model::Event>(row.bytes, wire::Side::core);
        EXPECT_EQ(core.has_value() ? std::nullopt : std::optional(core.error().message),
                  row.core_error);
        const auto shell = wire::decode<Event>(row.bytes, wire::Side::shell);
        EXPECT_EQ(shell.has_value() ? std::nullopt : std::optional(shell.error().message),
                  row.shell_error);
        if (shell.has_value()) {
            // What the shell accepts it writes back unchanged.
            EXPECT_EQ(wire::encode(shell.value(), wire::Side::shell).value(), row.bytes);
        }
    }
}

// The core never writes an internal case, wherever it is nested.
inline void expect_internal(const model::Event& event, const std::string& type_and_case) {
    const auto encoded = wire::encode(event, wire::Side::core);
    ASSERT_FALSE(encoded.has_value()) << type_and_case;
    EXPECT_EQ(encoded.error().message,
              "the enum variant " + type_and_case + " cannot be serialized");
}

}  // namespace orvella::app::testing
