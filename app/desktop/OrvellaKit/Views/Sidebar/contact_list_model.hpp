// The sidebar's contact list as one flat list: each section's header row, then its contacts. Rows
// are keyed by their section's group and the contact's identifier, so applying the core's
// sections keeps every row whose key stays: only rows whose content differs are reported changed,
// gone rows are removed and new ones inserted in place, and the view's selection and scroll
// position, held on the rows, survive. Rows are copied from the view model only when new or
// changed, so an apply costs a comparison per row; the comparisons and the copies of new rows run
// in slices side by side. A contact's row shares the view model's (a copy costs a count) and is
// compared by the bytes it was decoded from when both have theirs. Rows an apply takes out are kept
// by key for a later apply that lists them again (a search typed, then taken back), which compares
// them instead of copying them; past a bound they are freed on a thread of the model's own.
#pragma once

#include <QAbstractListModel>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_models.hpp"

namespace orvella::kit::sidebar {

struct SectionHeader {
    GroupModel group;
    std::optional<std::string> help;
    friend bool operator==(const SectionHeader&, const SectionHeader&) = default;
};

struct ContactListRow {
    // The group of the section the row belongs to.
    ContactGroup section = ContactGroup::Align;
    std::variant<SectionHeader, SharedContactModel> content;

    const ContactModel* contact() const {
        const auto* shared = std::get_if<SharedContactModel>(&content);
        return shared != nullptr ? &**shared : nullptr;
    }
    const SectionHeader* header() const { return std::get_if<SectionHeader>(&content); }
};

class ContactListModel final : public QAbstractListModel {
  public:
    enum Role {
        // The row's accessibility identifier ("sidebar.contact.<id>.row"); none on a header.
        IdentifierRole = Qt::UserRole + 1,
        // The contact's identifier; none on a header.
        ContactIdRole,
    };
    // More separate runs of inserted or removed rows than this are told to the view as one
    // change of layout, which costs the same however scattered the changes are.
    static constexpr std::size_t max_row_runs = 32;

    explicit ContactListModel(QObject* parent = nullptr);
    ~ContactListModel() override;

    void apply(const std::vector<SectionModel>& sections);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const ContactListRow& row(int index) const {
        return *rows_.at(static_cast<std::size_t>(index));
    }
    // The first row listing the contact, in section order; -1 when none does.
    int first_row_of(std::string_view id) const;
    // The row of the contact in the given section, or of the section's header for an empty id.
    int row_of(ContactGroup section, std::string_view id) const;

  private:
    struct Incoming;
    class Discarder;
    struct Hidden;
    using Rows = std::vector<std::unique_ptr<ContactListRow>>;
    // For each new row: whether the old row holding its key differs, or its fresh copy.
    struct Prepared {
        std::vector<int> old_row;
        std::vector<char> differs;
        Rows fresh;
    };

    void update_in_place(const std::vector<Incoming>& incoming);
    void reconcile(const std::vector<Incoming>& incoming);
    void remove_runs(const std::vector<bool>& removed, Rows& discarded);
    void insert_runs(const std::vector<Incoming>& incoming, Prepared& prepared);
    void relayout(const std::vector<Incoming>& incoming, Prepared& prepared, Rows& discarded);
    // Rows taken out, kept for a later apply; the oldest are freed past the bound.
    void hide(Rows rows);
    void discard(Rows rows);

    Rows rows_;
    std::unique_ptr<Hidden> hidden_;
    std::unique_ptr<Discarder> discarder_;
};

}  // namespace orvella::kit::sidebar
