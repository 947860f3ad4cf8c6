/*
 * Builds root events with the bytes they should encode to, and runs tables of them through the
 * core's and the shell's codecs. The wrapping helpers call one another outwards, each adding one
 * enclosing case, until initialized() produces the RootEvent. From there a layout table starts
 * with a core value and follows its bytes to the shell and back, while a verdict table starts with
 * raw bytes and records what each side says of them. Events that must not cross are checked
 * separately, by the error their encoding gives.
 */
#include "app/desktop/OrvellaWireMirror/tests/event_rows.hpp"

#include <gtest/gtest.h>

#include <utility>

#include "app/desktop/OrvellaWireMirror/event.hpp"

namespace orvella::app::testing {

namespace authenticated_ns = model::initialized::authenticated;

// Joins the indices in order, four bytes each, so a path of seven gives 28 bytes. An empty path
// gives no bytes.
Bytes indices(std::initializer_list<std::uint32_t> path) {
    Bytes bytes;
    for (const auto index : path) {
        // The loop variable hides the helper of the same name, so the call has to be qualified.
        const auto written = wire::testing::index(index);
        bytes.insert(bytes.end(), written.begin(), written.end());
    }
    return bytes;
}

// Marks the text as coming from the user. typed_bytes() writes source index 0 to match, so the two
// must change together.
forms::forms::text::content::TextContent typed(std::string value) {
    return {std::move(value), forms::forms::text::content::ContentSource::User};
}

Bytes typed_bytes(const std::string& value) {
    return concat({text(value), indices({0})});
}

RootEvent initialized(model::initialized::InitializedEvent event) {
    return model::Event{model::Event::Initialized{std::move(event)}};
}

RootEvent authenticating(model::initialized::authenticating::AuthenticatingEvent event) {
    return initialized({model::initialized::InitializedEvent::Authenticating{std::move(event)}});
}

RootEvent authenticated(authenticated_ns::AuthenticatedEvent event) {
    return initialized({model::initialized::InitializedEvent::Authenticated{std::move(event)}});
}

RootEvent active(authenticated_ns::active::ActiveModelEvent event) {
    return authenticated({authenticated_ns::AuthenticatedEvent::Active{std::move(event)}});
}

// Four cases now enclose the event, so its bytes begin with the indices 4, 1, 6 and 1.
RootEvent ready(authenticated_ns::active::ready::ReadyActiveModelEvent event) {
    return active({authenticated_ns::active::ActiveModelEvent::Ready{std::move(event)}});
}

RootEvent workflow(authenticated_ns::active::ready::workflow::ReadyWorkflowEvent event) {
    using authenticated_ns::active::ready::ReadyActiveModelEvent;
    return ready({ReadyActiveModelEvent::Workflow{std::move(event)}});
}

// The ASSERT checks return from this function when they fail, so the rows after a failed one are
// not run.
void expect_event_layouts(const std::vector<EventRow>& rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto encoded = wire::encode(*row.event, wire::Side::core);
        ASSERT_TRUE(encoded.has_value()) << encoded.error().message;
        EXPECT_EQ(encoded.value(), row.bytes);
        auto trailing = row.bytes;
        trailing.push_back(0x2A);
        // The core stops at the end of the event and ignores the surplus byte, so both inputs must
        // decode to the same value. The shell is stricter and refuses the longer input below.
        for (const auto& input : {row.bytes, trailing}) {
            auto decoded = wire::decode<model::Event>(input, wire::Side::core);
            ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
            // Compared boxed: the box's comparison is compiled once, with the core's events.
            EXPECT_TRUE(RootEvent(std::move(decoded.value())) == row.event);
        }

        // The shell decodes into its own event type, so its value can't be compared with the
        // core's. Encoding it again and comparing bytes takes the place of that comparison.
        const auto shell = wire::decode<Event>(row.bytes, wire::Side::shell);
        ASSERT_TRUE(shell.has_value()) << shell.error().message;
        EXPECT_EQ(wire::encode(shell.value(), wire::Side::shell).value(), row.bytes);
        EXPECT_EQ(wire::decode<Event>(trailing, wire::Side::shell).error().message,
                  "Some input bytes were not read");
    }
}

std::string core_refusal(std::uint32_t index, std::uint32_t accepted) {
    return wire::testing::core_index_refusal(index, accepted);
}

std::string shell_refusal(const std::string& type_name, std::uint32_t index) {
    return wire::testing::shell_index_refusal(type_name, index);
}

// The two messages differ in content: the core's is built from the index and the number of
// accepted cases, the shell's from the type name and the index.
VerdictRow refused_on_both(std::string name, Bytes bytes, const std::string& type_name,
                           std::uint32_t index, std::uint32_t accepted) {
    return {std::move(name), std::move(bytes), core_refusal(index, accepted),
            shell_refusal(type_name, index)};
}

void expect_verdicts(const std::vector<VerdictRow>& rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto core = wire::decode<model::Event>(row.bytes, wire::Side::core);
        // Acceptance becomes nullopt and a refusal its message, so one comparison covers both
        // outcomes and a row with nullopt demands that the side accepts the bytes.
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

// Some core events can be built but must never be written. type_and_case goes into the expected
// message as it stands, so it has to match the encoder's wording exactly.
void expect_internal(const RootEvent& event, const std::string& type_and_case) {
    const auto encoded = wire::encode(*event, wire::Side::core);
    ASSERT_FALSE(encoded.has_value()) << type_and_case;
    EXPECT_EQ(encoded.error().message,
              "the enum variant " + type_and_case + " cannot be serialized");
}

}  // namespace orvella::app::testing
