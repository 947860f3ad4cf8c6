// A 300-character name (two words no space breaks) in a label or a menu: the label asks for the
// width of a few letters and wraps in what it gets, each word too wide ending in "…"; the menu is
// no wider than a line. Both keep the whole name to read out and to show on hover; a short name
// shows as it is.
#include <gtest/gtest.h>

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/eliding_menu.hpp"
#include "app/desktop/OrvellaKit/Components/long_words.hpp"

namespace orvella::kit {
namespace {

const QString long_person = QStringLiteral("Bartholomew-Maximiliana-").repeated(6).left(149) +
                            QLatin1Char(' ') +
                            QStringLiteral("Wolfeschlegelsteinhausen-").repeated(6).left(150);

class LongNames : public ::testing::Test {
  protected:
    bool application = (capabilities::testing::ensure_qt_application(), true);
};

TEST_F(LongNames, ALabelWrapsAndShortensEachWordTooWideForIt) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* label = new LongWordsLabel;
    row->addWidget(label, 1);
    // A button beside it stays inside the window.
    auto* button = new QWidget;
    button->setFixedSize(80, 20);
    row->addWidget(button);
    label->apply(long_person);
    EXPECT_LT(label->minimumSizeHint().width(), 120) << "the name holds nothing wider";
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.rect().contains(button->geometry()));
    const auto lines = label->text().split(QLatin1Char(' '));
    ASSERT_EQ(lines.size(), 2) << label->text().toStdString();
    for (const auto& word : lines) {
        EXPECT_TRUE(word.endsWith(QChar(0x2026))) << word.toStdString();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(word), label->contentsRect().width());
    }
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_GE(label->heightForWidth(label->width()), 2 * label->fontMetrics().height())
        << "one word a line";
    EXPECT_EQ(label->accessibleName(), long_person);
    EXPECT_EQ(label->toolTip(), long_person);

    label->apply(QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(label->text(), QStringLiteral("Ada Lovelace"));
    EXPECT_TRUE(label->toolTip().isEmpty()) << "a name shown whole needs no tooltip";
}

TEST_F(LongNames, AMenuEntryIsDrawnNoWiderThanALine) {
    QMenu menu;
    elide_long_entries(menu);
    auto* entry = menu.addAction(QString());
    set_entry_text(*entry, QStringLiteral("Navigate to ") + long_person);
    auto* plain = menu.addAction(QString());
    set_entry_text(*plain, QStringLiteral("Delete Task"));
    EXPECT_LT(menu.sizeHint().width(), menu.fontMetrics().horizontalAdvance(long_person) / 2);
    EXPECT_EQ(entry->text(), QStringLiteral("Navigate to ") + long_person) << "read out whole";
    EXPECT_EQ(entry->toolTip(), entry->text());
    EXPECT_TRUE(menu.toolTipsVisible());
}

}  // namespace
}  // namespace orvella::kit
