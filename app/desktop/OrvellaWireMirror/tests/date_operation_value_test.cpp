// The date of an action edit crosses in both directions: the same bytes on both sides, the core
// reading a trimmed calendar date and refusing text that names none, the shell taking the text.
#include "app/core/domain/concrete_operation_value/date_operation_value.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "app/desktop/OrvellaWireMirror/date_operation_value.hpp"
#include "lib/wire/codec.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::app {
namespace {

using CoreDate = domain::concrete_operation_value::DateOperationValue;
using domain::date_value::DateValue;
using wire::Side;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::text;

// The parsed date is unwrapped without a check, so the text passed in must name a real day.
CoreDate changed_on(std::string_view iso) {
    return CoreDate{CoreDate::Changed{DateValue::from_str(iso).value()}};
}

// The core holds a parsed date and the shell plain text, yet both write index 1, an eight-byte
// length of 10 and the ten characters, 22 bytes together.
TEST(DateOperationValueLayout, BothSidesWriteTheSameBytes) {
    wire::testing::expect_layouts({
        layout("CoreUnchanged", CoreDate{CoreDate::Unchanged{}}, "00 00 00 00"),
        layout("CoreChanged", changed_on("2024-03-09"),
               concat({hex("01 00 00 00"), text("2024-03-09")})),
        layout("ShellUnchanged", DateOperationValue{DateOperationValue::Unchanged{}},
               "00 00 00 00"),
        layout("ShellChanged", DateOperationValue{DateOperationValue::Changed{"2024-03-09"}},
               concat({index(1), text("2024-03-09")})),
    });
    // Both C++ types go by the same name in a refusal, and both have two cases, so 2 is the first
    // index refused.
    wire::testing::expect_refusals({
        wire::testing::refused_index<DateOperationValue>("ShellIndex2", index(2),
                                                         "DateOperationValue", 2, 2),
        wire::testing::refused_index<CoreDate>("CoreIndex2", index(2), "DateOperationValue", 2, 2),
    });
}

TEST(DateOperationValueLayout, TheCoreReadsACalendarDate) {
    // The spaces count towards the text's length, 12 instead of 10, and the decoded value still
    // equals the unpadded date. Encoding it again would give the shorter form, not the bytes that
    // came in.
    const auto padded =
        wire::decode<CoreDate>(concat({index(1), text(" 2024-03-09 ")}), Side::core);
    ASSERT_TRUE(padded.has_value()) << padded.error().message;
    EXPECT_EQ(padded.value(), changed_on("2024-03-09"));
    // The three texts fail in different ways: a well-formed date that the calendar lacks, since
    // February 2024 ends on the 29th, then words, then nothing at all. The shell accepts each one,
    // which leaves the judgement to the core.
    for (const char* odd : {"2024-02-30", "next friday", ""}) {
        EXPECT_FALSE(wire::decode<CoreDate>(concat({index(1), text(odd)}), Side::core).has_value())
            << odd;
        EXPECT_TRUE(wire::decode<DateOperationValue>(concat({index(1), text(odd)}), Side::shell)
                        .has_value())
            << odd;
    }
}

}  // namespace
}  // namespace orvella::app
