// Whatever the runtime stores it can open again: a workspace holding the longest texts the free
// text rule accepts saves and hydrates back whole, and a save the loader would refuse (a text of
// ten megabytes, which deflates to almost nothing) is refused with a clear failure, nothing
// written, the document as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/core/validation/free_text.hpp"
#include "app/middleware/document-runtime/tests/device.hpp"

namespace orvella::document_runtime::testing {
namespace {

std::string repeated(std::string_view unit, std::size_t count) {
    std::string text;
    text.reserve(unit.size() * count);
    for (std::size_t index = 0; index < count; ++index) {
        text += unit;
    }
    return text;
}

TEST_F(OpenDevice, TheLongestAcceptedTextsHydrateAgain) {
    using validation::kMaxLineCharacters;
    using validation::kMaxProseCharacters;
    auto workspace = accepted.workspace;
    // Four-byte characters make the longest texts in bytes; one repeated character deflates
    // best, which is what the loader's budget weighs against.
    workspace.user_first_name = repeated("\U0001F600", kMaxLineCharacters);
    workspace.user_last_name = std::string(kMaxLineCharacters, 'l');
    workspace.user_context = std::string(kMaxProseCharacters, 'c');
    for (int index = 0; index < 100; ++index) {
        auto person = contact(repeated("\U0001F600", kMaxLineCharacters));
        person.last_name = std::string(kMaxLineCharacters, static_cast<char>('a' + index % 26));
        person.context = std::string(kMaxProseCharacters, static_cast<char>('a' + index % 26));
        workspace.contacts.emplace(documents::id::ContactId::generate(), std::move(person));
    }
    const auto saved = succeeded(device.save(workspace, accepted.heads, 1));
    ASSERT_TRUE(saved.encrypted_changes.has_value());

    Device restarted(account);
    const auto reopened =
        succeeded(restarted.hydrate(snapshot, accepted.heads, saved.encrypted_changes));
    EXPECT_EQ(reopened.workspace, *saved.workspace);
    EXPECT_EQ(reopened.workspace.contacts.size(), workspace.contacts.size());
    EXPECT_EQ(reopened.workspace.user_context, workspace.user_context);
    // The whole document as one snapshot opens again too.
    EXPECT_EQ(account.open(account.snapshot(*saved.workspace)).user_first_name,
              workspace.user_first_name);
}

TEST_F(OpenDevice, ASaveTheLoaderWouldRefuseIsRefusedBeforeItIsStored) {
    const auto refused =
        device.save(edited(std::string(std::size_t{10} << 20, 'a')), accepted.heads, 1);
    EXPECT_EQ(failed(refused).to_string().rfind(
                  "reconcile: workspace would be too large to open again", 0),
              0U)
        << failed(refused).to_string();

    // Nothing of it stayed behind: the next save holds only its own change, and opens again.
    const auto saved = succeeded(device.save(edited("kept"), accepted.heads, 2));
    Device restarted(account);
    const auto reopened =
        succeeded(restarted.hydrate(snapshot, accepted.heads, saved.encrypted_changes));
    EXPECT_EQ(reopened.workspace.user_context, "kept");
}

}  // namespace
}  // namespace orvella::document_runtime::testing
