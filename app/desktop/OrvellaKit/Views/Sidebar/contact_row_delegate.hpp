// Draws the contact list's rows, all of one height: a section's header (the group's symbol and
// name) or a contact (photo, name, and the lifecycle on a second line while inactive, the whole row
// dimmed then).
#pragma once

#include <QStyledItemDelegate>

#include "app/desktop/OrvellaKit/Views/Sidebar/contact_list_model.hpp"

namespace orvella::kit::sidebar {

class ContactRowDelegate final : public QStyledItemDelegate {
  public:
    explicit ContactRowDelegate(const ContactListModel& model, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), model_(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    const ContactListModel& model_;
};

}  // namespace orvella::kit::sidebar
