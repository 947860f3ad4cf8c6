// Draws the contact list's rows, all of one height: a section's header (the group's symbol and
// name) or a contact (photo, name, and the lifecycle on a second line while inactive, the whole row
// dimmed then; the row of a contact being dragged at 40 % opacity). Photos are read from their
// files once and kept, a bounded number of them. A row under its edit and lifecycle buttons draws
// its name in the room they leave, so a long name ends in "…" before them.
#pragma once

#include <QStyledItemDelegate>
#include <optional>
#include <string>

#include "app/desktop/OrvellaKit/Components/avatar_photo_cache.hpp"
#include "app/desktop/OrvellaKit/Components/row_hover_actions.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/contact_list_model.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_painting.hpp"

namespace orvella::kit::sidebar {

class ContactRowDelegate final : public QStyledItemDelegate {
  public:
    explicit ContactRowDelegate(const ContactListModel& model, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), model_(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The contact whose rows are drawn faded while it is dragged; none when no drag runs.
    void set_dragged(std::optional<std::string> contact_id) { dragged_ = std::move(contact_id); }
    void leave_room_for(const RowHoverActions& buttons) { buttons_ = &buttons; }

  private:
    const ContactListModel& model_;
    std::optional<std::string> dragged_;
    const RowHoverActions* buttons_ = nullptr;
    mutable AvatarPhotoCache photos_{avatar_size};
};

}  // namespace orvella::kit::sidebar
