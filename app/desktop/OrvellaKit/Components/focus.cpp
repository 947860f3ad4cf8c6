/*
 * Picks the line field that gets the keyboard. Both pickers filter the page's fields through one
 * helper and return false, leaving focus alone, when nothing qualifies.
 */
#include "app/desktop/OrvellaKit/Components/focus.hpp"

#include <QLineEdit>
#include <QList>

namespace orvella::kit {

namespace {

// The visible, enabled single-line fields inside `page`, in order; a read-only one only when
// `read_only` says so.
QList<QLineEdit*> focusable_line_fields(QWidget& page, bool read_only) {
    QList<QLineEdit*> fields;
    for (auto* field : page.findChildren<QLineEdit*>()) {
        // Visibility is asked relative to the page, so the fields of a page that is not shown yet
        // still count.
        if (field->isVisibleTo(&page) && field->isEnabled() &&
            (read_only || !field->isReadOnly())) {
            fields.append(field);
        }
    }
    return fields;
}

}  // namespace

bool focus_first_text_field(QWidget& page) {
    const auto fields = focusable_line_fields(page, true);
    if (fields.isEmpty()) {
        return false;
    }
    fields.front()->setFocus(Qt::OtherFocusReason);
    return true;
}

bool focus_next_text_field(QWidget& page) {
    const auto fields = focusable_line_fields(page, false);
    if (fields.isEmpty()) {
        return false;
    }
    // Emptiness wins over refusal: with "Ann", a refused "x" and an empty third field, the third
    // gets focus. An accessible description is what marks a field as refused.
    for (auto* field : fields) {
        if (field->text().isEmpty()) {
            field->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    for (auto* field : fields) {
        if (!field->accessibleDescription().isEmpty()) {
            select_for_retyping(*field);
            return true;
        }
    }
    fields.front()->setFocus(Qt::OtherFocusReason);
    return true;
}

void select_for_retyping(QLineEdit& field) {
    field.setFocus(Qt::OtherFocusReason);
    field.selectAll();
}

}  // namespace orvella::kit
