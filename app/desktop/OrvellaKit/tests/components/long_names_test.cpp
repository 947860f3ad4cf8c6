// A 300-character name (two words no space breaks) in a label, in prose, in a paragraph someone
// wrote, in a field's question or in a menu: the label asks for the width of a few letters and
// wraps in what it gets, each word too wide ending in "…"; the menu is no wider than a line. All
// keep the whole name to read out and to show on hover; a short name shows as it is.
#include <gtest/gtest.h>

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QTest>
#include <functional>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/eliding_menu.hpp"
#include "app/desktop/OrvellaKit/Components/long_words.hpp"
#include "app/desktop/OrvellaKit/Components/prose_text.hpp"
#include "app/desktop/OrvellaKit/Components/prose_text_view.hpp"
#include "app/desktop/OrvellaKit/Components/text_input_editor.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

namespace orvella::kit {
namespace {

const QString long_person = QStringLiteral("Bartholomew-Maximiliana-").repeated(6).left(149) +
                            QLatin1Char(' ') +
                            QStringLiteral("Wolfeschlegelsteinhausen-").repeated(6).left(150);

class LongNames : public ::testing::Test {
  protected:
    bool application = (capabilities::testing::ensure_qt_application(), true);
};

// A widget that shows a text someone typed, or prose quoting it, and how the core hands it over.
struct LongTextShown {
    const char* name;
    std::function<QWidget*()> make;
    std::function<void(QWidget&, const QString&)> show;
};

std::vector<LongTextShown> long_text_widgets(CoreUpdater& updater) {
    using view::components::prose_text::ExpansionPolicy;
    using view::components::text::TextInputViewModel;
    return {
        {"a name", [] { return new LongWordsLabel; },
         [](QWidget& widget, const QString& text) {
             static_cast<LongWordsLabel&>(widget).apply(text);
         }},
        {"prose the core wrote", [] { return new ProseText(QStringLiteral("prose")); },
         [](QWidget& widget, const QString& text) {
             static_cast<ProseText&>(widget).apply(text.toStdString());
         }},
        {"a paragraph someone wrote", [] { return new ProseTextView(QStringLiteral("context")); },
         [](QWidget& widget, const QString& text) {
             static_cast<ProseTextView&>(widget).apply(
                 {text.toStdString(), ExpansionPolicy{ExpansionPolicy::Full{}}});
         }},
        {"a field's question",
         [&updater] {
             return new TextInputEditor(
                 updater, QStringLiteral("question"),
                 [](forms::forms::text::content::TextContent) { return app::Event{}; });
         },
         [](QWidget& widget, const QString& text) {
             TextInputViewModel model;
             model.label = text.toStdString();
             static_cast<TextInputEditor&>(widget).apply(model);
         }},
    };
}

// The label of `widget` that holds `text` whole.
const LongWordsLabel* holding(const QWidget& widget, const QString& text) {
    for (const auto* label : widget.findChildren<LongWordsLabel*>()) {
        if (label->whole() == text) {
            return label;
        }
    }
    const auto* itself = qobject_cast<const QLabel*>(&widget);
    return itself != nullptr ? static_cast<const LongWordsLabel*>(itself) : nullptr;
}

TEST_F(LongNames, ALabelWrapsAndShortensEachWordTooWideForIt) {
    CoreUpdater updater{[](const app::Event&) {}};
    for (const auto& shown : long_text_widgets(updater)) {
        SCOPED_TRACE(shown.name);
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* widget = shown.make();
        row->addWidget(widget, 1);
        // A button beside it stays inside the window.
        auto* button = new QWidget;
        button->setFixedSize(80, 20);
        row->addWidget(button);
        shown.show(*widget, long_person);
        EXPECT_LT(widget->minimumSizeHint().width(), 120) << "the name holds nothing wider";
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_TRUE(window.rect().contains(button->geometry()));
        const auto* label = holding(*widget, long_person);
        ASSERT_NE(label, nullptr) << "no label holds the whole name";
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

        shown.show(*widget, QStringLiteral("Ada Lovelace"));
        label = holding(*widget, QStringLiteral("Ada Lovelace"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QStringLiteral("Ada Lovelace"));
        EXPECT_TRUE(label->toolTip().isEmpty()) << "a name shown whole needs no tooltip";
    }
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
