/*
 * Turns the sections given to apply into flat rows and reports the difference through Qt's model
 * signals. When keys and order match, rows are updated in place; otherwise reconcile pairs old and
 * new rows by key, prepares contents in parallel, then edits rows_ run by run or in one layout
 * change. Rows taken out go to the hidden store, where a later reconcile looks before copying, and
 * rows dropped from it are freed on a background thread. Changes to rows_ and the signals stay on
 * the calling thread; parallel slices write just their own slots.
 */
#include "app/desktop/OrvellaKit/Views/Sidebar/contact_list_model.hpp"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <iterator>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"
#include "lib/parallel/parallel.hpp"

namespace orvella::kit::sidebar {

// One wanted row, held as pointers into the sections given to apply, so listing the rows copies no
// contact. The pointers, and the keys made from them, are good only until that apply returns.
struct ContactListModel::Incoming {
    const SectionModel* section = nullptr;
    // Null on the section's header.
    const SharedContactModel* contact = nullptr;
};

// Frees the rows it is given on its own thread, so that a list losing thousands of rows (each
// holding its commands' events) returns at once; it frees what is left before it ends.
class ContactListModel::Discarder {
  public:
    Discarder() : thread_([this] { run(); }) {}
    ~Discarder() {
        {
            // Setting the flag under the mutex keeps the thread from missing it between testing
            // its condition and going to sleep; otherwise join could wait forever.
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    void discard(Rows rows) {
        {
            const std::lock_guard lock(mutex_);
            pending_.push_back(std::move(rows));
        }
        wake_.notify_one();
    }

  private:
    void run() {
        for (;;) {
            std::vector<Rows> batch;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
                // Waking with nothing pending means stopping_ is set. Testing pending_ rather than
                // stopping_ lets batches queued before destruction be freed first.
                if (pending_.empty()) {
                    return;
                }
                // Takes everything queued at once, so the rows are destroyed after the lock is
                // released and a discard made meanwhile does not wait for them.
                batch.swap(pending_);
            }
            batch.clear();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Rows> pending_;
    bool stopping_ = false;
    // Declared last: members are initialised in order of declaration, and run uses the ones above
    // as soon as the thread starts.
    std::thread thread_;
};

// A row's key: its section and its contact's identifier (none for a section's header).
struct ContactListRowKey {
    ContactGroup section = ContactGroup::Align;
    // Views the identifier without owning it, so a key must not outlive the contact it was made
    // from.
    std::string_view id;
    friend bool operator==(const ContactListRowKey&, const ContactListRowKey&) = default;
};

struct ContactListRowKeyHash {
    std::size_t operator()(const ContactListRowKey& key) const noexcept {
        // One contact can be listed under several sections; without the section those rows would
        // share a hash and be told apart by equality alone.
        return std::hash<std::string_view>{}(key.id) * 31U + static_cast<std::size_t>(key.section);
    }
};

namespace {

using RowKey = ContactListRowKey;
using RowKeyHash = ContactListRowKeyHash;

RowKey row_key(const ContactListRow& row) {
    const auto* contact = row.contact();
    return {row.section, contact != nullptr ? std::string_view(contact->id) : std::string_view()};
}

// A template because Incoming is private to the model: functions outside the class cannot name it
// but can deduce it. Both overloads must build keys alike, since old and new rows are matched by
// comparing their results.
template <class In>
RowKey row_key(const In& incoming) {
    return {incoming.section->group.group, incoming.contact != nullptr
                                               ? std::string_view((*incoming.contact)->id)
                                               : std::string_view()};
}

template <class In>
bool same_row_content(const ContactListRow& row, const In& incoming) {
    if (incoming.contact != nullptr) {
        // By their bytes when both were decoded.
        const auto* contact = std::get_if<SharedContactModel>(&row.content);
        return contact != nullptr && *contact == *incoming.contact;
    }
    // The key holds just the group's own value, so a header whose other group fields or help text
    // changed keeps its key and is caught here.
    const auto* header = row.header();
    return header != nullptr && header->group == incoming.section->group &&
           header->help == incoming.section->help;
}

template <class In>
void assign_row(ContactListRow& row, const In& incoming) {
    row.section = incoming.section->group.group;
    if (incoming.contact != nullptr) {
        row.content = *incoming.contact;
    } else {
        row.content = SectionHeader{incoming.section->group, incoming.section->help};
    }
}

template <class In>
std::unique_ptr<ContactListRow> make_list_row(const In& incoming) {
    auto row = std::make_unique<ContactListRow>();
    assign_row(*row, incoming);
    return row;
}

// Rows taken out and kept for a later apply, at most this many: more than a search can take out of
// the largest workspaces listed at once.
constexpr std::size_t max_hidden_rows = 20'000;

}  // namespace

// Rows an earlier apply listed and a later one did not. Reconcile moves a row out when its key
// returns, so a key is in rows_ or here, not in both.
struct ContactListModel::Hidden {
    // Each key views the identifier of the row it maps to.
    std::unordered_map<RowKey, std::unique_ptr<ContactListRow>, RowKeyHash> rows;
};

ContactListModel::ContactListModel(QObject* parent) : QAbstractListModel(parent) {}

// Defined here, where Hidden and Discarder are complete, as unique_ptr needs for destroying them.
// Members go in reverse order of declaration: the discarder empties its queue and joins its thread
// before the hidden rows and rows_ are freed.
ContactListModel::~ContactListModel() = default;

namespace {

// Rows are compared, copied and freed in slices of at least this many, on up to four threads.
constexpr std::size_t row_slice = 512;
constexpr std::size_t row_workers = 4;

// The runs of consecutive true flags.
std::size_t count_runs(const std::vector<bool>& flags) {
    std::size_t count = 0;
    bool previous = false;
    for (const bool flag : flags) {
        // A run is counted at its first flag: {1, 1, 0, 1} gives 2.
        count += flag && !previous ? 1 : 0;
        previous = flag;
    }
    return count;
}

}  // namespace

void ContactListModel::apply(const std::vector<SectionModel>& sections) {
    std::vector<Incoming> incoming;
    std::size_t total = 0;
    for (const auto& section : sections) {
        // One for the header, which is listed even for a section without contacts: sections of 2
        // and 0 contacts make 4 rows.
        total += 1 + section.contacts.size();
    }
    incoming.reserve(total);
    for (const auto& section : sections) {
        incoming.push_back({&section, nullptr});
        for (const auto& contact : section.contacts) {
            incoming.push_back({&section, &contact});
        }
    }
    // The size test comes first so that rows_[index] stays in range below. Since reconcile leaves
    // no repeated keys in rows_, a list that repeats one fails this comparison and is sent there
    // to lose the repeats.
    bool same_keys = incoming.size() == rows_.size();
    for (std::size_t index = 0; same_keys && index < incoming.size(); ++index) {
        same_keys = row_key(*rows_[index]) == row_key(incoming[index]);
    }
    if (same_keys) {
        update_in_place(incoming);
    } else {
        reconcile(incoming);
    }
}

void ContactListModel::update_in_place(const std::vector<Incoming>& incoming) {
    // Chars rather than vector<bool>, whose flags share bytes: slices on different threads writing
    // neighbouring flags would race.
    std::vector<char> differs(incoming.size());
    parallel::for_each_slice(incoming.size(), row_slice, row_workers,
                             [this, &incoming, &differs](std::size_t first, std::size_t last) {
                                 for (std::size_t at = first; at < last; ++at) {
                                     differs[at] =
                                         same_row_content(*rows_[at], incoming[at]) ? 0 : 1;
                                 }
                             });
    // Start of the open run of changed rows, or -1. Flags {0, 1, 1, 0, 1} emit dataChanged for
    // rows 1 to 2 on reaching row 3, and for row 4 from the report after the loop.
    int first_changed = -1;
    const auto report = [this, &first_changed](int last) {
        if (first_changed >= 0) {
            emit dataChanged(index(first_changed), index(last));
            first_changed = -1;
        }
    };
    for (std::size_t position = 0; position < incoming.size(); ++position) {
        const int at = static_cast<int>(position);
        if (differs[position] == 0) {
            report(at - 1);
            continue;
        }
        // Assigned before its run is reported, because a view may read the row from within
        // dataChanged.
        assign_row(*rows_[position], incoming[position]);
        if (first_changed < 0) {
            first_changed = at;
        }
    }
    report(static_cast<int>(incoming.size()) - 1);
}

void ContactListModel::reconcile(const std::vector<Incoming>& all) {
    // A repeated key keeps its first row.
    std::unordered_map<RowKey, std::size_t, RowKeyHash> new_position;
    new_position.reserve(all.size());
    std::vector<Incoming> incoming;
    incoming.reserve(all.size());
    for (const auto& item : all) {
        // The size before the push is the item's index in the list without repeats; emplace
        // refuses a key already present.
        if (new_position.emplace(row_key(item), incoming.size()).second) {
            incoming.push_back(item);
        }
    }
    // For each new row the old row holding its key (-1 for none); which old rows stay.
    Prepared prepared{std::vector<int>(incoming.size(), -1), std::vector<char>(incoming.size()),
                      Rows(incoming.size())};
    // With old rows A, B, C, D and new rows A, C, X, D this becomes {0, 2, -1, 3}; B is flagged
    // removed and X inserted, which makes two runs.
    auto& old_row = prepared.old_row;
    std::vector<bool> removed(rows_.size(), true);
    bool in_order = true;
    std::size_t last_position = 0;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const auto found = new_position.find(row_key(*rows_[row]));
        if (found == new_position.end()) {
            continue;
        }
        removed[row] = false;
        old_row[found->second] = static_cast<int>(row);
        // Old rows are visited in their old order, so the kept ones are in order while their new
        // positions rise. A, B becoming B, A gives positions 1, then 0, and rules out the edit by
        // runs, which cannot move a row.
        in_order = in_order && (found->second >= last_position);
        last_position = found->second;
    }
    std::vector<bool> inserted(incoming.size());
    for (std::size_t position = 0; position < incoming.size(); ++position) {
        inserted[position] = old_row[position] < 0;
        // Done before the parallel part because it changes the map. The row moves to its slot
        // before the entry is erased, so the identifier the key views stays alive.
        if (inserted[position] && hidden_) {
            // Listed again: the row kept since it was taken out.
            const auto found = hidden_->rows.find(row_key(incoming[position]));
            if (found != hidden_->rows.end()) {
                prepared.fresh[position] = std::move(found->second);
                hidden_->rows.erase(found);
            }
        }
    }
    parallel::for_each_slice(
        incoming.size(), row_slice, row_workers,
        [this, &incoming, &prepared](std::size_t first, std::size_t last) {
            for (std::size_t at = first; at < last; ++at) {
                const int old = prepared.old_row[at];
                auto& fresh = prepared.fresh[at];
                if (old < 0 && !fresh) {
                    fresh = make_list_row(incoming[at]);
                } else if (old < 0) {
                    // A row from the hidden store may have gone stale while it was out, so it is
                    // compared and copied over only if it differs.
                    if (!same_row_content(*fresh, incoming[at])) {
                        assign_row(*fresh, incoming[at]);
                    }
                } else {
                    // Set for rows that stay. Inserted rows keep 0, as the insertion itself makes
                    // the view read them.
                    prepared.differs[at] =
                        same_row_content(*rows_[static_cast<std::size_t>(old)], incoming[at]) ? 0
                                                                                              : 1;
                }
            }
        });
    Rows discarded;
    // Removing must come before inserting: insert_runs works with new positions, which fit rows_
    // only once the gone rows are out.
    if (in_order && count_runs(removed) + count_runs(inserted) <= max_row_runs) {
        remove_runs(removed, discarded);
        insert_runs(incoming, prepared);
    } else {
        relayout(incoming, prepared, discarded);
    }
    if (!discarded.empty()) {
        hide(std::move(discarded));
    }
}

void ContactListModel::hide(Rows rows) {
    if (!hidden_) {
        hidden_ = std::make_unique<Hidden>();
    }
    auto& hidden = hidden_->rows;
    // Past the bound, all rows kept so far are dropped, not just the excess. With 19,500 kept and
    // 600 arriving, the sum 20,100 exceeds 20,000, so the 19,500 are discarded and the 600 kept.
    if (hidden.size() + rows.size() > max_hidden_rows) {
        Rows oldest;
        oldest.reserve(hidden.size());
        for (auto& [key, row] : hidden) {
            oldest.push_back(std::move(row));
        }
        hidden.clear();
        discard(std::move(oldest));
    }
    Rows replaced;
    for (auto& row : rows) {
        // The key stays valid after the row is moved into the map: moving the unique_ptr leaves
        // the row at its heap address.
        const auto key = row_key(*row);
        if (auto found = hidden.find(key); found != hidden.end()) {
            // The old entry is erased whole rather than given a new row, because its key views the
            // identifier of the row being replaced.
            replaced.push_back(std::move(found->second));
            hidden.erase(found);
        }
        hidden.emplace(key, std::move(row));
    }
    discard(std::move(replaced));
}

void ContactListModel::discard(Rows rows) {
    if (rows.empty()) {
        return;
    }
    // The thread is started by the first discard that has rows, so a model that drops none runs
    // without it.
    if (!discarder_) {
        discarder_ = std::make_unique<Discarder>();
    }
    discarder_->discard(std::move(rows));
}

void ContactListModel::remove_runs(const std::vector<bool>& removed, Rows& discarded) {
    // From the back, so the rows before a run keep their places.
    for (auto last = static_cast<int>(removed.size()) - 1; last >= 0; --last) {
        if (!removed[static_cast<std::size_t>(last)]) {
            continue;
        }
        int first = last;
        while (first > 0 && removed[static_cast<std::size_t>(first - 1)]) {
            --first;
        }
        // Qt needs the range announced while the rows are still there, and the matching end call
        // after they are gone. Removing 1, 2 and 4 announces 4 to 4, then 1 to 2.
        beginRemoveRows({}, first, last);
        std::move(rows_.begin() + first, rows_.begin() + last + 1, std::back_inserter(discarded));
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        endRemoveRows();
        // The loop's own decrement then steps to the row before the run.
        last = first;
    }
}

void ContactListModel::insert_runs(const std::vector<Incoming>& incoming, Prepared& prepared) {
    // The rows that stay are now in the new order, each at its new position once the runs before
    // it are in.
    const auto& old_row = prepared.old_row;
    for (std::size_t position = 0; position < incoming.size();) {
        if (old_row[position] >= 0) {
            if (prepared.differs[position] != 0) {
                assign_row(*rows_[position], incoming[position]);
            }
            ++position;
            continue;
        }
        std::size_t end = position;
        while (end < incoming.size() && old_row[end] < 0) {
            ++end;
        }
        // Positions are those of the finished list. With old_row {0, -1, -1, 1} the run spans 1 to
        // 2, and the row that stays is pushed from 1 to 3, where the loop next meets it.
        beginInsertRows({}, static_cast<int>(position), static_cast<int>(end) - 1);
        rows_.insert(
            rows_.begin() + static_cast<std::ptrdiff_t>(position),
            std::make_move_iterator(prepared.fresh.begin() + static_cast<std::ptrdiff_t>(position)),
            std::make_move_iterator(prepared.fresh.begin() + static_cast<std::ptrdiff_t>(end)));
        endInsertRows();
        position = end;
    }
    // Changes are reported after the last insertion, when new positions and view rows agree. An
    // inserted row has 0 here and so ends a run.
    for (std::size_t position = 0; position < prepared.differs.size(); ++position) {
        if (prepared.differs[position] == 0) {
            continue;
        }
        std::size_t last = position;
        while (last + 1 < prepared.differs.size() && prepared.differs[last + 1] != 0) {
            ++last;
        }
        emit dataChanged(index(static_cast<int>(position)), index(static_cast<int>(last)));
        position = last;
    }
}

void ContactListModel::relayout(const std::vector<Incoming>& incoming, Prepared& prepared,
                                Rows& discarded) {
    emit layoutAboutToBeChanged();
    // Read after the signal, since views may create persistent indexes while handling it.
    const auto persistent = persistentIndexList();
    // Maps old rows to new ones, with -1 for a row that is gone. It is sized before rows_ is
    // replaced, as the persistent indexes still carry old row numbers.
    std::vector<int> moved_to(rows_.size(), -1);
    Rows next;
    next.reserve(incoming.size());
    for (std::size_t position = 0; position < incoming.size(); ++position) {
        const int old = prepared.old_row[position];
        if (old < 0) {
            next.push_back(std::move(prepared.fresh[position]));
            continue;
        }
        auto row = std::move(rows_[static_cast<std::size_t>(old)]);
        if (prepared.differs[position] != 0) {
            assign_row(*row, incoming[position]);
        }
        moved_to[static_cast<std::size_t>(old)] = static_cast<int>(position);
        next.push_back(std::move(row));
    }
    // Rows carried over were moved from and are now null; those left are the ones no longer
    // listed.
    for (auto& gone : rows_) {
        if (gone) {
            discarded.push_back(std::move(gone));
        }
    }
    rows_ = std::move(next);
    QModelIndexList to;
    to.reserve(persistent.size());
    for (const auto& from : persistent) {
        // An index on a gone row becomes invalid; the others follow their row, which keeps
        // selection on the same contact.
        const int row = moved_to[static_cast<std::size_t>(from.row())];
        to.push_back(row >= 0 ? index(row) : QModelIndex());
    }
    changePersistentIndexList(persistent, to);
    emit layoutChanged();
}

int ContactListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent has none to count.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ContactListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto& item = row(index.row());
    if (const auto* header = item.header()) {
        switch (role) {
            case Qt::DisplayRole:
            case Qt::AccessibleTextRole:
                return QString::fromStdString(header->group.name);
            case Qt::ToolTipRole:
                return QString::fromStdString(header->help.value_or(""));
            default:
                return {};
        }
    }
    // The content is either a header or a contact, and headers have returned above, so the pointer
    // is not null.
    const auto& contact = *item.contact();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return QString::fromStdString(contact.name);
        case Qt::AccessibleDescriptionRole:
            return QString::fromStdString(contact.group.name + ", " + contact.lifecycle.label);
        case IdentifierRole:
            return QString::fromStdString(identifiers::sidebar::contact_row(contact.id));
        case ContactIdRole:
            return QString::fromStdString(contact.id);
        default:
            return {};
    }
}

Qt::ItemFlags ContactListModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return Qt::NoItemFlags;
    }
    // Headers are enabled but can be neither selected nor dragged.
    if (row(index.row()).header() != nullptr) {
        return Qt::ItemIsEnabled;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

// A linear scan by identifier alone, so a contact listed in several sections is found in the
// topmost; row_of tells those rows apart.
int ContactListModel::first_row_of(std::string_view id) const {
    for (std::size_t position = 0; position < rows_.size(); ++position) {
        const auto* contact = rows_[position]->contact();
        if (contact != nullptr && contact->id == id) {
            return static_cast<int>(position);
        }
    }
    return -1;
}

int ContactListModel::row_of(ContactGroup section, std::string_view id) const {
    const RowKey wanted{section, id};
    for (std::size_t position = 0; position < rows_.size(); ++position) {
        if (row_key(*rows_[position]) == wanted) {
            return static_cast<int>(position);
        }
    }
    return -1;
}

}  // namespace orvella::kit::sidebar
