// Names and notes may hold emoji: the machine has a font that draws them, so they never show as
// boxes (scripts/bootstrap installs it).
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QRawFont>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::kit {
namespace {

TEST(EmojiFont, EmojiInNamesHaveAFontThatDrawsThem) {
    capabilities::testing::ensure_qt_application();
    std::vector<QRawFont> fonts;
    for (const auto& family : QFontDatabase::families()) {
        if (auto font = QRawFont::fromFont(QFont(family)); font.isValid()) {
            fonts.push_back(std::move(font));
        }
    }
    // A rocket, a waving hand, a party popper, a person: none of them in the text faces.
    for (const char32_t emoji : {U'\U0001F680', U'\U0001F44B', U'\U0001F389', U'\U0001F9D1'}) {
        EXPECT_TRUE(std::any_of(fonts.begin(), fonts.end(),
                                [emoji](const QRawFont& font) {
                                    return font.supportsCharacter(static_cast<uint>(emoji));
                                }))
            << "no installed font draws U+" << std::hex << static_cast<uint32_t>(emoji);
    }
}

}  // namespace
}  // namespace orvella::kit
