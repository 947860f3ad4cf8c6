// The main window's toolbar label style survives a relaunch through the settings, and a value
// the settings hold that is no style reads as title and icon.
#include "app/desktop/OrvellaKit/Scene/toolbar_label_style.hpp"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

namespace orvella::kit {
namespace {

TEST(ToolbarLabelStyle, StoredTextsReadBackAndUnknownOnesAreTitleAndIcon) {
    QTemporaryDir folder;
    // The settings live in an ini file inside the temporary folder, so the person's own settings
    // are neither read nor changed. The folder is declared first and therefore destroyed last,
    // after the settings have written out what they still hold.
    QSettings settings(folder.filePath("settings.ini"), QSettings::IniFormat);
    // This has to run before the loop stores anything, since it is the one check of a missing key.
    EXPECT_EQ(read_toolbar_label_style(settings), StoredToolbarLabelStyle::TitleAndIcon)
        << "nothing stored yet";

    struct Case {
        std::string stored;
        StoredToolbarLabelStyle read;
    };
    // Matching is exact: "IconOnly" differs from "iconOnly" by one capital and falls back to title
    // and icon. The last row is a key that is present but empty, unlike the missing key above.
    const std::vector<Case> cases = {
        {"automatic", StoredToolbarLabelStyle::Automatic},
        {"iconOnly", StoredToolbarLabelStyle::IconOnly},
        {"titleAndIcon", StoredToolbarLabelStyle::TitleAndIcon},
        {"titleOnly", StoredToolbarLabelStyle::TitleOnly},
        {"IconOnly", StoredToolbarLabelStyle::TitleAndIcon},
        {"", StoredToolbarLabelStyle::TitleAndIcon},
    };
    for (const auto& c : cases) {
        settings.setValue("activeToolbarLabelStyle", QString::fromStdString(c.stored));
        EXPECT_EQ(read_toolbar_label_style(settings), c.read) << c.stored;
    }
}

TEST(ToolbarLabelStyle, TheWindowsChoiceIsStoredAsItsCase) {
    QTemporaryDir folder;
    QSettings settings(folder.filePath("settings.ini"), QSettings::IniFormat);
    struct Case {
        Qt::ToolButtonStyle chosen;
        std::string stored;
    };
    // Five toolkit styles map onto four stored texts, so "automatic" stands for two of them.
    const std::vector<Case> cases = {
        {Qt::ToolButtonIconOnly, "iconOnly"},           {Qt::ToolButtonTextOnly, "titleOnly"},
        {Qt::ToolButtonTextBesideIcon, "titleAndIcon"}, {Qt::ToolButtonFollowStyle, "automatic"},
        {Qt::ToolButtonTextUnderIcon, "automatic"},
    };
    for (const auto& c : cases) {
        write_toolbar_label_style(settings, stored_toolbar_label_style(c.chosen));
        EXPECT_EQ(settings.value("activeToolbarLabelStyle").toString().toStdString(), c.stored);
        // Text under icon is stored as "automatic", which reads back as the follow-style value, so
        // this one choice cannot survive the round trip.
        if (c.chosen != Qt::ToolButtonTextUnderIcon) {
            EXPECT_EQ(tool_button_style(read_toolbar_label_style(settings)), c.chosen);
        }
    }
}

}  // namespace
}  // namespace orvella::kit
