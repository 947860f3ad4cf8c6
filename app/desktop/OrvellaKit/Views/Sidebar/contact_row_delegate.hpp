// Draws the contact list's rows, all of one height: a section's header (the group's symbol and
// name) or a contact (photo, name, and the lifecycle on a second line while inactive, the whole row
// dimmed then). Photos are read from their files once and kept, a bounded number of them.
#pragma once

#include <QImage>
#include <QStyledItemDelegate>
#include <string>
#include <unordered_map>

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
    // The photo of a stored avatar, read once and kept while the list shows it.
    const QImage* photo(const AvatarModel& avatar) const;

    const ContactListModel& model_;
    mutable std::unordered_map<std::string, QImage> photos_;
};

}  // namespace orvella::kit::sidebar
