/*
 * Reads and drives the contacts list of the open sidebar, going through the list's model rather
 * than through child widgets. A contact's identifier is turned into a model index, and the index
 * into a rectangle in the viewport, where the pointer then acts. The list is looked up afresh on
 * each call, so no state carries over from one step to the next. Steps that use fatal assertions
 * return void and end only themselves, so a test that must stop with them wraps the call in
 * ASSERT_NO_FATAL_FAILURE.
 */
#include "app/desktop/OrvellaKit/tests/ui/sidebar_steps.hpp"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/real_pointer.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"

namespace orvella::kit::ui_testing {

using capabilities::testing::run_until;

namespace {

// The row's identifier, as the list gives it to assistive technology and tests.
constexpr int identifier_role = Qt::UserRole + 1;

// Null when the widget is not found or is not an item view; callers check for this before touching
// the model.
QAbstractItemView* contact_list() {
    return qobject_cast<QAbstractItemView*>(visible_widget("sidebar.contacts.list"));
}

// The contact's row, when the list shows it whole; invalid otherwise.
QModelIndex contact_row(const QAbstractItemView& list, const QString& contact_id) {
    // The whole identifier is compared, so contact "4" gives "sidebar.contact.4.row" and does not
    // match the row of contact "42".
    const auto identifier = QStringLiteral("sidebar.contact.%1.row").arg(contact_id);
    const auto* model = list.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const auto index = model->index(row, 0);
        if (index.data(identifier_role).toString() == identifier) {
            // A row cut off by the viewport's edge gives the same invalid index as a contact that
            // is not listed. Nothing here scrolls, so the row has to be in view already.
            return list.viewport()->rect().contains(list.visualRect(index)) ? index : QModelIndex();
        }
    }
    return {};
}

}  // namespace

QStringList listed_rows() {
    QStringList rows;
    auto* list = contact_list();
    if (list == nullptr) {
        return rows;
    }
    const auto* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const auto index = model->index(row, 0);
        const auto description = index.data(Qt::AccessibleDescriptionRole).toString();
        const auto name = index.data(Qt::AccessibleTextRole).toString();
        // Both values go into a single arg call, so a "%2" inside a name is kept as text and not
        // replaced by the description.
        rows << (description.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, description));
    }
    return rows;
}

QStringList listed_contacts() {
    QStringList names;
    auto* list = contact_list();
    if (list == nullptr) {
        return names;
    }
    const auto* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const auto index = model->index(row, 0);
        // The empty description is the only thing that tells a section's header from a contact
        // here.
        if (!index.data(Qt::AccessibleDescriptionRole).toString().isEmpty()) {
            names << index.data(Qt::AccessibleTextRole).toString();
        }
    }
    return names;
}

bool lists(const QString& name, std::chrono::milliseconds limit) {
    // The list is read again on each check, and a sidebar not shown yet counts as an empty list.
    // The full name must match: "Grace" does not find "Grace Hopper".
    return run_until([&name] { return listed_contacts().contains(name); }, limit);
}

QString listed_contact_id(const QString& name) {
    auto* list = contact_list();
    if (list == nullptr) {
        return {};
    }
    // The capture keeps dots inside an identifier: "sidebar.contact.a.b.row" gives "a.b". Rows
    // with identifiers of another shape do not match.
    const QRegularExpression row(QStringLiteral(R"(^sidebar\.contact\.(.+)\.row$)"));
    const auto* model = list->model();
    for (int index = 0; index < model->rowCount(); ++index) {
        const auto item = model->index(index, 0);
        const auto found = row.match(item.data(identifier_role).toString());
        // Of two contacts with the same name, the upper one wins. The row may be scrolled out of
        // view, in which case the steps that need it in view still fail for this identifier.
        if (found.hasMatch() && item.data(Qt::AccessibleTextRole).toString() == name) {
            return found.captured(1);
        }
    }
    return {};
}

void choose_contact_row(const QString& contact_id) {
    auto* list = contact_list();
    ASSERT_NE(list, nullptr) << "the sidebar lists contacts";
    const auto index = contact_row(*list, contact_id);
    ASSERT_TRUE(index.isValid()) << contact_id.toStdString() << " is listed";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(index).center());
}

void hover_contact_row(const QString& contact_id) {
    auto* list = contact_list();
    ASSERT_NE(list, nullptr) << "the sidebar lists contacts";
    const auto index = contact_row(*list, contact_id);
    ASSERT_TRUE(index.isValid()) << contact_id.toStdString() << " is listed";
    QTest::mouseMove(list->viewport(), list->visualRect(index).center());
}

void drag_contact_row_onto(const QString& contact_id, const QString& entry,
                           const std::string& shot) {
    auto* list = contact_list();
    ASSERT_NE(list, nullptr) << "the sidebar lists contacts";
    const auto index = contact_row(*list, contact_id);
    ASSERT_TRUE(index.isValid()) << contact_id.toStdString() << " is listed in view";
    // The pointer turns null if the entry is destroyed during the drag, and the check below tests
    // that before it grabs the entry.
    const QPointer target = wait_for_enabled(entry);
    ASSERT_FALSE(target.isNull()) << entry.toStdString() << " shows";
    // The entry shows it takes the contact by its look alone.
    const auto untouched = target->grab().toImage();
    // Both ends are given in screen coordinates, as the real pointer moves across the display and
    // not within one widget. Any difference from the picture taken before the drag counts as the
    // entry's answer.
    const bool taken = drag_with_real_pointer(
        {list->viewport()->mapToGlobal(list->visualRect(index).center()),
         target->mapToGlobal(target->rect().center()),
         [&target, &untouched] {
             return !target.isNull() && target->grab().toImage() != untouched;
         },
         [&shot] { screenshot(shot); }});
    EXPECT_TRUE(taken) << entry.toStdString() << " shows it takes the dragged contact";
}

QImage contact_row_image(const QString& contact_id) {
    auto* list = contact_list();
    // A missing list and a row out of view both end as an invalid index, so one check covers them.
    const auto index = list != nullptr ? contact_row(*list, contact_id) : QModelIndex();
    if (!index.isValid()) {
        return {};
    }
    return list->viewport()->grab(list->visualRect(index)).toImage();
}

QString choose_from_contact_row_menu(const QString& contact_id, const QRegularExpression& item) {
    auto* list = contact_list();
    const auto index = list != nullptr ? contact_row(*list, contact_id) : QModelIndex();
    if (!index.isValid()) {
        // Fatal assertions cannot be used in a function that returns a value, so the failure is
        // recorded and an empty text returned.
        ADD_FAILURE() << contact_id.toStdString() << " is listed in view";
        return {};
    }
    return choose_from_context_menu_at(*list->viewport(), list->visualRect(index).center(),
                                       QStringLiteral("sidebar.contact.%1.row").arg(contact_id),
                                       item);
}

// An empty result means either that the tile did not show or that it has no description.
QString tile_figure(const QString& tile) {
    auto* found = wait_for(tile);
    return found == nullptr ? QString() : found->accessibleDescription();
}

void add_from_sidebar(const ContactEntry& contact, const std::string& screen) {
    add_contact("sidebar.add-contact.button", "workspace.contact", contact, screen);
}

}  // namespace orvella::kit::ui_testing
