/*
 * Drives the contact form through its widgets, found by names built from the form's prefix.
 * add_contact() fills the form through fill_contact_form(), which goes through the calendar only
 * when a next action is given, and then saves it. Each step waits for the widget or state the next
 * one needs, and a fatal failure in a helper ends its caller too.
 */
#include "app/desktop/OrvellaKit/tests/ui/contact_form_steps.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QRegularExpression>
#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"

namespace orvella::kit::ui_testing {

using capabilities::testing::run_until;

void pick_today_in_calendar(const QString& date_picker) {
    // The prefix is escaped because its dots would otherwise match any character.
    choose_from_menu(date_picker + ".menu",
                     QRegularExpression(QRegularExpression::escape(date_picker) +
                                        QStringLiteral("\\.option\\.custom\\.button$")));
    auto* calendar =
        qobject_cast<QCalendarWidget*>(wait_for_enabled(date_picker + ".custom.input"));
    ASSERT_NE(calendar, nullptr) << "the custom date opens its calendar";
    // A click on the calendar's middle picks a day there and puts the keyboard in the calendar,
    // once the window system has made its sheet the active window.
    run_until([&] { return calendar->window()->isActiveWindow(); });
    QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, calendar->rect().center());
    ASSERT_TRUE(run_until([&] {
        auto* focused = QApplication::focusWidget();
        return focused != nullptr && calendar->isAncestorOf(focused);
    })) << "the calendar has the keyboard";
    // The keys go to the child that holds the focus, not to the calendar itself.
    auto* days = QApplication::focusWidget();
    const auto today = QDate::currentDate();
    // The click may land before or after today, so the direction is chosen anew at each step: from
    // the 15th with today the 18th, three Right presses. The cap ends the loop if the keys don't
    // move the selection, and the assertion below then fails.
    for (int steps = 0; steps < 62 && calendar->selectedDate() != today; ++steps) {
        QTest::keyClick(days, calendar->selectedDate() < today ? Qt::Key_Right : Qt::Key_Left);
    }
    ASSERT_EQ(calendar->selectedDate(), today);
    screenshot(*calendar, "calendar");
    ASSERT_NE(wait_for_enabled(date_picker + ".custom.submit.button"), nullptr)
        << "the picked day can be submitted";
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_TRUE(run_until([&] { return visible_widget(date_picker + ".custom") == nullptr; }))
        << "the calendar closes once the day is submitted";
    EXPECT_NE(visible_widget(date_picker + ".menu"), nullptr) << "back in the form";
}

void fill_contact_form(const QString& open_button, const QString& form,
                       const ContactEntry& contact) {
    click(open_button);
    ASSERT_NE(wait_for(form + ".first.input"), nullptr) << "the contact form opens";
    type_into(form + ".first.input", contact.first);
    type_into(form + ".last.input", contact.last);
    type_into(form + ".context.input", contact.context);
    click(form + ".group.choice." + contact.group);
    if (contact.next_action) {
        click(form + ".nextaction.choice.event");
        type_into(form + ".nextaction.event.input", *contact.next_action);
        ASSERT_NO_FATAL_FAILURE(pick_today_in_calendar(form + ".nextaction.date"));
    } else {
        click(form + ".nextaction.choice.deferred");
    }
    ASSERT_NE(wait_for_enabled(form + ".save.button"), nullptr) << "the filled form can be saved";
}

void add_contact(const QString& open_button, const QString& form, const ContactEntry& contact,
                 const std::string& screen) {
    // An ASSERT returns only from the function it stands in, so without this wrapper a failed fill
    // would go on to the screenshot and the save.
    ASSERT_NO_FATAL_FAILURE(fill_contact_form(open_button, form, contact));
    screenshot(*visible_widget(form + ".first.input"), screen);
    click(form + ".save.button");
    // Waits for the whole workflow widget to go, not just for the click to be delivered, before
    // checking that the flow has ended.
    EXPECT_TRUE(run_until([&form] { return visible_widget(form + ".workflow") == nullptr; }))
        << "the form closes once saved";
    expect_flow_ended();
}

}  // namespace orvella::kit::ui_testing
