#include "app/desktop/OrvellaKit/tests/ui/action_steps.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"

namespace orvella::kit::ui_testing {

using capabilities::testing::run_until;

void choose_in_picker(const QString& picker, const QString& text) {
    auto* combo = qobject_cast<QComboBox*>(wait_for_enabled(picker));
    ASSERT_NE(combo, nullptr) << picker.toStdString() << " never showed enabled";
    const int position = combo->findText(text);
    ASSERT_GE(position, 0) << picker.toStdString() << " offers " << text.toStdString();
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, combo->rect().center());
    auto* list = combo->view();
    ASSERT_TRUE(run_until([list] { return list->isVisible(); })) << "the pop-up opens";
    // A person reads the list before choosing; a click at once is taken for the opening one.
    capabilities::testing::run_for(std::chrono::milliseconds(400));
    // The arrow keys walk to the entry and Return takes it, as a person's keyboard does: a click
    // on the pop-up's row was sometimes taken for the click that opened it.
    for (int step = 0; list->currentIndex().row() != position && step < combo->count(); ++step) {
        QTest::keyClick(list, list->currentIndex().row() < position ? Qt::Key_Down : Qt::Key_Up);
    }
    ASSERT_EQ(list->currentIndex().row(), position) << "the arrow keys reach the entry";
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(run_until([combo, text] { return combo->currentText() == text; }))
        << picker.toStdString() << " shows " << text.toStdString()
        << " once the core chose it, not " << combo->currentText().toStdString();
}

void choose_cells(const QString& group, const QStringList& chosen) {
    const auto cell = [&group](const QString& id) {
        return qobject_cast<QAbstractButton*>(wait_for_enabled(group + QLatin1Char('.') + id));
    };
    const auto set_to = [&](const QString& id, bool on) {
        auto* button = cell(id);
        ASSERT_NE(button, nullptr) << group.toStdString() << " has " << id.toStdString();
        if (button->isChecked() != on) {
            click(button->objectName());
            EXPECT_TRUE(run_until([&] { return cell(id)->isChecked() == on; }))
                << id.toStdString() << " follows the core";
        }
    };
    for (const auto& id : chosen) {
        set_to(id, true);
    }
    for (const auto* id :
         {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"}) {
        if (!chosen.contains(QLatin1String(id))) {
            set_to(QLatin1String(id), false);
        }
    }
}

QString shown_text_starting(const QString& start) {
    auto* window = front_window();
    if (window == nullptr) {
        return {};
    }
    for (const auto* label : window->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text().startsWith(start)) {
            return label->text();
        }
    }
    return {};
}

}  // namespace orvella::kit::ui_testing
