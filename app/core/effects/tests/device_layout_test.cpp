// Byte layouts of the device, clipboard and navigation requests and answers, with the client's
// description the device context carries.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/core/effects/wire.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::effects {
namespace {

using api::client::details::ClientDetails;
using api::client::details::ShellType;
using clipboard::ClipboardRequest;
using clipboard::ClipboardResponse;
using device::DeviceContext;
using device::DeviceRequest;
using device::DeviceResponse;
using navigation::NavigationOperation;
using navigation::NavigationOutcome;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused;
using wire::testing::refused_index;
using wire::testing::text;
using wire::testing::zero_count;

// Wraps client details in a full answer, so they are tested at the place where they travel. The
// device name is fixed to "n", which context_prefix repeats in its bytes; changing one without the
// other breaks the rows that use both.
DeviceResponse context_of(ClientDetails details) {
    return DeviceResponse{DeviceResponse::Context{{"n", std::move(details)}}};
}

// The context answer's bytes before its client details.
wire::testing::Bytes context_prefix() {
    // Gives 13 bytes: 4 for the Context index, 8 for the length of "n" and 1 for the character
    // itself.
    return concat({index(1), text("n")});
}

// DeviceRequest and NavigationOutcome are plain enumerators, yet they are written as the same
// 4-byte index that a choice with fields starts with.
TEST(DeviceLayout, RequestsAndAnswers) {
    // The device name "\xC3\xA9" is one character in two bytes, and the length written is 2. After
    // it come the shell type, two empty texts for the system's name and version, and two 00 tags
    // for the absent browser fields.
    wire::testing::expect_layouts({
        layout("IdentityRequest", DeviceRequest::Identity, "00 00 00 00"),
        layout("ContextRequest", DeviceRequest::Context, "01 00 00 00"),
        layout("Identity", DeviceResponse{DeviceResponse::Identity{{"A"}}},
               "00 00 00 00 01 00 00 00 00 00 00 00 41"),
        layout("NonAsciiDeviceName",
               DeviceResponse{
                   DeviceResponse::Context{{"\xC3\xA9", {ShellType::Linux, "", "", {}, {}}}}},
               concat({index(1), hex("02 00 00 00 00 00 00 00 C3 A9"), index(5), zero_count,
                       zero_count, hex("00 00")})),
        layout("WriteTextEmpty", ClipboardRequest{ClipboardRequest::WriteText{""}},
               concat({index(0), zero_count})),
        layout("Copied", ClipboardResponse{ClipboardResponse::Copied{}}, "00 00 00 00"),
        layout("FailedEmpty", ClipboardResponse{ClipboardResponse::Failed{""}},
               concat({index(1), zero_count})),
        layout("OpenUrl", NavigationOperation{NavigationOperation::OpenUrl{"https://example.org"}},
               concat({index(0), text("https://example.org")})),
        layout("Opened", NavigationOutcome::Opened, "00 00 00 00"),
        layout("Rejected", NavigationOutcome::Rejected, "01 00 00 00"),
    });
    // Adds up to 4 bytes of index, 8 of length and 19 characters of address, 31 in all.
    EXPECT_EQ(wire::encode(NavigationOperation{NavigationOperation::OpenUrl{"https://example.org"}})
                  .value()
                  .size(),
              31U);
}

// The details follow the device name directly, with no length or marker of their own. A reader
// finds each field only by having read the ones before it, so inserting or reordering a field
// shifts everything after it.
TEST(ClientDetailsLayout, FieldsFollowOneAnotherWithoutHeader) {
    // The browser's name and version each have their own tag, so one can be present without the
    // other. In the initialisers {} means absent and "" means present but empty: the first is
    // written as 00, the second as 01 and a zero count. ShellType indices follow the enumeration,
    // with Web at 1, Apple at 2 and Linux at 5.
    wire::testing::expect_layouts({
        layout("AppleWithoutBrowser", context_of({ShellType::Apple, "macOS", "v", {}, {}}),
               concat({context_prefix(), index(2), text("macOS"), text("v"), hex("00 00")})),
        layout("LinuxIsIndexFive", context_of({ShellType::Linux, "Debian", "12", {}, {}}),
               concat({context_prefix(), index(5), text("Debian"), text("12"), hex("00 00")})),
        layout("EmptyBrowserNameIsPresent", context_of({ShellType::Web, "", "", "", {}}),
               concat({context_prefix(), index(1), zero_count, zero_count, hex("01"), zero_count,
                       hex("00")})),
        layout("Browser", context_of({ShellType::Web, "o", "1", "b", "2"}),
               concat({context_prefix(), index(1), text("o"), text("1"), hex("01"), text("b"),
                       hex("01"), text("2")})),
    });
    // Absent and empty browser names are different values.
    EXPECT_NE((ClientDetails{ShellType::Web, "", "", "", {}}),
              (ClientDetails{ShellType::Web, "", "", {}, {}}));
    // Contexts that differ only in the system's version are different values.
    EXPECT_NE((DeviceContext{"n", {ShellType::Linux, "Debian", "12", {}, {}}}),
              (DeviceContext{"n", {ShellType::Linux, "Debian", "13", {}, {}}}));
}

TEST(ClientDetailsLayout, TextForm) {
    // The shell type is printed in lower case, then the system's name and version. With both
    // browser fields absent, no empty parentheses are left behind.
    EXPECT_EQ(to_string(ClientDetails{ShellType::Linux, "Debian GNU/Linux", "12", {}, {}}),
              "linux on Debian GNU/Linux 12");
    EXPECT_EQ(to_string(ClientDetails{ShellType::Web, "macOS", "14", "Firefox", "120"}),
              "web on macOS 14 (Firefox 120)");
    // One browser field alone adds nothing.
    EXPECT_EQ(to_string(ClientDetails{ShellType::Web, "macOS", "14", "Firefox", {}}),
              "web on macOS 14");
}

// Several refusals lie deep inside a Context answer, so these rows also show that an error in a
// nested field makes the whole answer fail to decode.
TEST(DeviceLayout, IndicesBeyondTheCasesAreRefused) {
    // ShellType has indices 0 to 5, so 6 is the first refused. BrowserTagTwo needs a valid shell
    // type and two empty texts before its bad byte, since the browser's tag comes after them. In
    // OsNameNotUtf8 the length 1 matches the single byte given, so the input is not too short; it
    // fails because FF cannot occur in UTF-8.
    wire::testing::expect_refusals({
        refused_index<DeviceRequest>("DeviceRequest2", index(2), "DeviceRequest", 2, 2),
        refused_index<DeviceResponse>("DeviceResponse2", index(2), "DeviceResponse", 2, 2),
        refused_index<DeviceResponse>("ShellType6", concat({context_prefix(), index(6)}),
                                      "ShellType", 6, 6),
        refused_index<ClipboardRequest>("ClipboardRequest1", index(1), "ClipboardRequest", 1, 1),
        refused_index<ClipboardResponse>("ClipboardResponse2", index(2), "ClipboardResponse", 2, 2),
        refused_index<NavigationOperation>("NavigationOperation1", index(1), "NavigationOperation",
                                           1, 1),
        refused_index<NavigationOutcome>("NavigationOutcome2", index(2), "NavigationOutcome", 2, 2),
        refused<DeviceResponse>(
            "BrowserTagTwo",
            concat({context_prefix(), index(5), zero_count, zero_count, hex("02")}),
            "invalid value: integer `2`, expected an option tag 0 or 1",
            "Incorrect value for option tag: 2"),
        refused<DeviceResponse>(
            "OsNameNotUtf8",
            concat({context_prefix(), index(5), hex("01 00 00 00 00 00 00 00 FF")}),
            "invalid value: bytes that are not UTF-8, expected a text", "Incorrect UTF8 string"),
    });
}

}  // namespace
}  // namespace orvella::effects
