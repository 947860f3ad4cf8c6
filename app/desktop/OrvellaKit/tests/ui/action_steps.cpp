/*
 * Steps that drive the action form and its confirmation through the widgets on screen, finding
 * each by its object name and waiting for it before acting on it. A test opens the form, fills it
 * with the picker and cell steps and then saves; ending or deleting an action starts from its row
 * in the task list and goes through the confirmation. A fatal assertion returns only from the
 * function it stands in, so callers wrap these steps in ASSERT_NO_FATAL_FAILURE to stop as well.
 */
#include "app/desktop/OrvellaKit/tests/ui/action_steps.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"

namespace orvella::kit::ui_testing {

using capabilities::testing::run_until;

void choose_in_picker(const QString& picker, const QString& text) {
    auto* combo = qobject_cast<QComboBox*>(wait_for_enabled(picker));
    ASSERT_NE(combo, nullptr) << picker.toStdString() << " never showed enabled";
    // The match is on the whole text, case included, and gives -1 when no entry reads so.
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
        // The current row is read again after each key: from row 0 to position 2 takes two Downs,
        // from 4 to 1 three Ups. With no current row it is -1, so the walk starts with Down. The
        // step limit ends the loop if the row never arrives.
        QTest::keyClick(list, list->currentIndex().row() < position ? Qt::Key_Down : Qt::Key_Up);
    }
    ASSERT_EQ(list->currentIndex().row(), position) << "the arrow keys reach the entry";
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(run_until([combo, text] { return combo->currentText() == text; }))
        << picker.toStdString() << " shows " << text.toStdString()
        << " once the core chose it, not " << combo->currentText().toStdString();
}

void choose_cells(const QString& group, const QStringList& chosen) {
    // Looks the cell up by name on each call, so no pointer is kept across a click.
    const auto cell = [&group](const QString& id) {
        return qobject_cast<QAbstractButton*>(wait_for_enabled(group + QLatin1Char('.') + id));
    };
    const auto set_to = [&](const QString& id, bool on) {
        auto* button = cell(id);
        ASSERT_NE(button, nullptr) << group.toStdString() << " has " << id.toStdString();
        // A click toggles, so a cell already in the wanted state is left alone; clicking it would
        // undo it.
        if (button->isChecked() != on) {
            click(button->objectName());
            EXPECT_TRUE(run_until([&] { return cell(id)->isChecked() == on; }))
                << id.toStdString() << " follows the core";
        }
    };
    for (const auto& id : chosen) {
        set_to(id, true);
    }
    // With Tuesday set and Monday and Thursday chosen, both are switched on above before Tuesday
    // goes off here, so the group is never empty in between.
    for (const auto* id :
         {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"}) {
        if (!chosen.contains(QLatin1String(id))) {
            set_to(QLatin1String(id), false);
        }
    }
}

// Looks once without waiting, so the text must already be on screen; having no front window also
// gives an empty string.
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

void open_action_for_grace(const QString& name) {
    click("workspace.action.add.button");
    ASSERT_NE(wait_for("workspace.action.workflow"), nullptr) << "Add action opens the action form";
    ASSERT_NO_FATAL_FAILURE(choose_in_picker("workspace.action.target.choice", "Grace Hopper"));
    type_into("workspace.action.title.input", name);
}

// Returns right after the click, so the caller can wait for either outcome: the form closing or a
// refusal shown above it.
void save_action() {
    ASSERT_NE(wait_for_enabled("workspace.action.save.button"), nullptr) << "the form can be saved";
    click("workspace.action.save.button");
}

void open_confirmation_from_details(const QString& name, const QString& button) {
    // The list is read at once, so the action must already be listed.
    const auto row = task_row_named(name);
    ASSERT_FALSE(row.isEmpty()) << name.toStdString() << " is listed";
    ASSERT_NO_FATAL_FAILURE(choose_task_row(row));
    ASSERT_NE(wait_for_enabled(button), nullptr) << button.toStdString() << " is offered";
    click(button);
    ASSERT_NE(wait_for("workspace.confirmation.confirm.button"), nullptr)
        << "the confirmation opens";
    const auto impact = shown_text_starting(QStringLiteral("Affected items: occurrences: "));
    EXPECT_FALSE(impact.isEmpty()) << "the review lists what the change removes";
}

void confirm_change(const std::string& shot) {
    const QString confirm = QStringLiteral("workspace.confirmation.confirm.button");
    ASSERT_NE(wait_for_enabled(confirm), nullptr) << "the change can be confirmed";
    // Taken before the click, while the confirmation is still open.
    screenshot(shot);
    click(confirm);
    expect_flow_ended();
}

}  // namespace orvella::kit::ui_testing
