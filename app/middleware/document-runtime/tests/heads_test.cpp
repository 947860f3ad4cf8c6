/*
 * Checks the conversion between head texts and parsed change hashes: good texts come back in order
 * and in lower case, and one bad text fails the whole list with a Hydrate error that quotes it.
 */
#include "app/middleware/document-runtime/engine/heads.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvella::document_runtime::engine {
namespace {

using effects::document::DocumentHeads;

const std::string a_head(64, 'a');
const std::string b_head = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

TEST(Heads, ParseKeepsOrderAndDuplicatesAndWritesBackLowerCase) {
    const std::string upper = "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF";
    const auto parsed = parse_heads(DocumentHeads{{a_head, upper, a_head}});
    ASSERT_TRUE(parsed);
    EXPECT_EQ(heads_text(*parsed), (DocumentHeads{{a_head, b_head, a_head}}));
}

TEST(Heads, TheFirstTextThatIsNoChangeHashFailsTheList) {
    // Lengths 62 and 66 are even but miss 64 on either side, 63 digits plus "g" have the right
    // length but a character that is not hexadecimal, and the last text is empty.
    const std::vector<std::string> bad_texts{std::string(62, 'a'), std::string(66, 'a'),
                                             std::string(63, 'a') + "g", ""};
    for (const auto& bad : bad_texts) {
        // The third text is bad as well, so the message checked below must quote the earlier one.
        const auto parsed = parse_heads(DocumentHeads{{a_head, bad, "also bad"}});
        ASSERT_FALSE(parsed) << bad;
        const auto* hydrate = orvella::get_if<DocumentRuntimeError::Hydrate>(&parsed.error().value);
        ASSERT_NE(hydrate, nullptr) << bad;
        EXPECT_EQ(hydrate->message.rfind("invalid crdt head " + bad + ": ", 0), 0U)
            << hydrate->message;
    }
    EXPECT_EQ(parse_heads(DocumentHeads{{std::string(62, 'a')}}).error().to_string(),
              "hydrate: invalid crdt head " + std::string(62, 'a') +
                  ": change hash is not 64 hexadecimal digits");
}

}  // namespace
}  // namespace orvella::document_runtime::engine
