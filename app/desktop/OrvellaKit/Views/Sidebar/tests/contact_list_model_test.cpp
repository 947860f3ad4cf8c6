// The contact list's keyed model: rows keep their identity (and so the view's selection, current
// row and scroll anchor held on them) across applies that insert, remove, reorder or change other
// rows; an unchanged apply reports nothing and a changed row reports only itself.
#include "app/desktop/OrvellaKit/Views/Sidebar/contact_list_model.hpp"

#include <gtest/gtest.h>

#include <QPersistentModelIndex>
#include <QSignalSpy>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/tests/sidebar_fixtures.hpp"

namespace orvella::kit::sidebar {
namespace {

using namespace testing;

// "# Partner" for a header, the contact's name for a contact.
std::vector<std::string> listed(const ContactListModel& model) {
    // A row is either a header or a contact, so a null header means that contact can be
    // dereferenced.
    std::vector<std::string> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto& item = model.row(row);
        rows.push_back(item.header() != nullptr ? "# " + item.header()->group.name
                                                : item.contact()->name);
    }
    return rows;
}

// Partners Ada, Bob, Cy; guides Dee, Eve.
std::vector<SectionModel> people() {
    // Each call builds new models, so a test can change its copy without touching another. The
    // numbers become the contact ids, by which a contact is found again from one apply to the
    // next.
    return {
        section(ContactGroup::Partner, {contact(1, "Ada"), contact(2, "Bob"), contact(3, "Cy")}),
        section(ContactGroup::Guide,
                {contact(4, "Dee", ContactGroup::Guide), contact(5, "Eve", ContactGroup::Guide)})};
}

class ContactListModelTest : public ::testing::Test {
  protected:
    // Every test starts with these seven rows already applied, the headers at rows 0 and 4.
    void SetUp() override { model.apply(people()); }
    QPersistentModelIndex on(std::string_view id) {
        return QPersistentModelIndex(model.index(model.first_row_of(id)));
    }

    // Declared before the model, so that the Qt application exists when the model is constructed.
    // The comma expression turns the call into a value that can initialise a member.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    ContactListModel model;
};

TEST_F(ContactListModelTest, ListsEachSectionsHeaderThenItsContactsWithTheirRoles) {
    EXPECT_EQ(listed(model),
              (std::vector<std::string>{"# Partner", "Ada", "Bob", "Cy", "# Guide", "Dee", "Eve"}));
    const auto header = model.index(0);
    const auto ada = model.index(1);
    EXPECT_FALSE(model.flags(header) & Qt::ItemIsSelectable) << "a header is never selected";
    EXPECT_TRUE(model.flags(ada) & Qt::ItemIsSelectable);
    EXPECT_TRUE(model.flags(ada) & Qt::ItemIsDragEnabled) << "a contact is dragged from its row";
    EXPECT_FALSE(model.flags(header) & Qt::ItemIsDragEnabled);
    EXPECT_EQ(model.data(ada, ContactListModel::IdentifierRole).toString().toStdString(),
              "sidebar.contact." + contact_id(1) + ".row");
    EXPECT_EQ(model.data(ada, Qt::AccessibleTextRole).toString(), "Ada");
    EXPECT_EQ(model.data(ada, Qt::AccessibleDescriptionRole).toString(), "Partner, Active");
    EXPECT_EQ(model.data(header, Qt::ToolTipRole).toString(), "") << "a group without help";
}

TEST_F(ContactListModelTest, AnUnchangedApplyReportsNothingAndAChangedRowOnlyItself) {
    // The spies are made after SetUp has applied the first list, so its signals are not counted.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy relaid(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // The sections are equal in content but newly built, so the model has to compare values to
    // stay silent. No count can be negative, so a sum of 0 means that none of the five signals
    // came.
    model.apply(people());
    EXPECT_EQ(changed.count() + inserted.count() + removed.count() + relaid.count() + reset.count(),
              0);

    // Bob is contact 1 of the first section and stands at row 2, after the header and Ada. Two of
    // his fields change, yet one signal is expected.
    auto renamed = people();
    renamed[0].contacts[1]->name = "Bobby";
    renamed[0].contacts[1]->edit.enabled = false;
    model.apply(renamed);
    ASSERT_EQ(changed.count(), 1);
    // The first two arguments of dataChanged are the first and last changed index; both at row 2
    // means that no neighbour was reported.
    EXPECT_EQ(changed.front().at(0).toModelIndex().row(), 2);
    EXPECT_EQ(changed.front().at(1).toModelIndex().row(), 2);
    EXPECT_EQ(model.row(2).contact()->name, "Bobby");
    EXPECT_FALSE(model.row(2).contact()->edit.enabled) << "the commands follow too";
    EXPECT_EQ(inserted.count() + removed.count() + relaid.count() + reset.count(), 0);
}

TEST_F(ContactListModelTest, RowsKeepTheirIdentityThroughEveryKindOfChange) {
    const auto partners = [](std::vector<ContactModel> contacts) {
        return section(ContactGroup::Partner, std::move(contacts));
    };
    const auto guides = [](std::vector<ContactModel> contacts) {
        return section(ContactGroup::Guide, std::move(contacts));
    };
    const auto dee = contact(4, "Dee", ContactGroup::Guide);
    const auto eve = contact(5, "Eve", ContactGroup::Guide);
    // The steps build on each other: each is applied to the list the one before it left, so
    // changing their order changes what is tested. layout_change is true where rows that stay
    // change their order among themselves; plain insertions and removals must do without a layout
    // change.
    const struct {
        const char* name;
        std::vector<SectionModel> sections;
        std::vector<std::string> rows;
        bool layout_change;
    } steps[] = {
        {"a search narrows the list",
         {partners({contact(1, "Ada"), contact(3, "Cy")}), guides({eve})},
         {"# Partner", "Ada", "Cy", "# Guide", "Eve"},
         false},
        {"and widens it again",
         people(),
         {"# Partner", "Ada", "Bob", "Cy", "# Guide", "Dee", "Eve"},
         false},
        {"a section empties", {guides({dee, eve})}, {"# Guide", "Dee", "Eve"}, false},
        {"and comes back",
         people(),
         {"# Partner", "Ada", "Bob", "Cy", "# Guide", "Dee", "Eve"},
         false},
        {"rows trade places",
         {partners({contact(3, "Cy"), contact(1, "Ada"), contact(2, "Bob")}), guides({eve, dee})},
         {"# Partner", "Cy", "Ada", "Bob", "# Guide", "Eve", "Dee"},
         true},
        {"sections trade places",
         {guides({dee, eve}), partners({contact(1, "Ada"), contact(2, "Bob"), contact(3, "Cy")})},
         {"# Guide", "Dee", "Eve", "# Partner", "Ada", "Bob", "Cy"},
         true},
    };
    model.apply(people());
    for (const auto& [name, sections, rows, layout_change] : steps) {
        SCOPED_TRACE(name);
        // What a view holds on: its selected row, its current row, its scroll anchor.
        std::map<std::string, QPersistentModelIndex> held;
        // Only contacts listed before the step can be held. Before "and widens it again", for
        // example, Dee is missing, so just Ada and Eve are followed.
        for (const auto* id : {"1", "4", "5"}) {
            const auto full = contact_id(std::stoi(id));
            if (model.first_row_of(full) >= 0) {
                held.emplace(full, on(full));
            }
        }
        // New spies for each step, so the counts below belong to that step alone.
        QSignalSpy relaid(&model, &QAbstractItemModel::layoutChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.apply(sections);
        EXPECT_EQ(listed(model), rows);
        EXPECT_EQ(relaid.count(), layout_change ? 1 : 0);
        EXPECT_EQ(reset.count(), 0) << "never a reset";
        // In the first step Eve's index has to move from row 6 to row 4, while Dee's becomes
        // invalid because she is no longer listed.
        for (const auto& [id, index] : held) {
            const int now = model.first_row_of(id);
            if (now < 0) {
                EXPECT_FALSE(index.isValid()) << id << " is gone";
            } else {
                EXPECT_EQ(index.row(), now) << id << " is followed";
            }
        }
    }
}

TEST_F(ContactListModelTest, ARowTakenOutAndListedAgainShowsWhatItListsNow) {
    const std::vector<std::string> all{"# Partner", "Ada", "Bob", "Cy", "# Guide", "Dee", "Eve"};
    // The four lists differ only in Bob: missing, as he was, renamed, or moved to the end of the
    // guides. A model that kept an old row of his would show up in one of the steps.
    auto without_bob = people();
    without_bob[0].contacts.erase(without_bob[0].contacts.begin() + 1);
    auto renamed = people();
    renamed[0].contacts[1]->name = "Bobby";
    auto regrouped = people();
    regrouped[1].contacts.push_back(contact(2, "Bob", ContactGroup::Guide));
    regrouped[0].contacts.erase(regrouped[0].contacts.begin() + 1);
    const struct {
        const char* name;
        std::vector<SectionModel> sections;
        std::vector<std::string> rows;
    } steps[] = {
        {"taken out", without_bob, {"# Partner", "Ada", "Cy", "# Guide", "Dee", "Eve"}},
        {"back as he was", people(), all},
        {"taken out again", without_bob, {"# Partner", "Ada", "Cy", "# Guide", "Dee", "Eve"}},
        {"back renamed", renamed, {"# Partner", "Ada", "Bobby", "Cy", "# Guide", "Dee", "Eve"}},
        {"in another group", regrouped, {"# Partner", "Ada", "Cy", "# Guide", "Dee", "Eve", "Bob"}},
        {"back in his own", people(), all},
    };
    for (const auto& [name, sections, rows] : steps) {
        SCOPED_TRACE(name);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.apply(sections);
        EXPECT_EQ(listed(model), rows);
        // A row inserted with old content and corrected afterwards would list the right name in
        // the end, but would be caught here by its dataChanged.
        EXPECT_EQ(changed.count(), 0) << "a row listed again is inserted as it lists now";
        const int bob = model.first_row_of(contact_id(2));
        // He has no row in the two steps that take him out. Otherwise the display text must match
        // the expected name at his row, for example row 6 when he is listed after Eve.
        if (bob >= 0) {
            EXPECT_EQ(model.data(model.index(bob), Qt::DisplayRole).toString().toStdString(),
                      rows[static_cast<std::size_t>(bob)]);
        }
    }
}

TEST_F(ContactListModelTest, ScatteredChangesBeyondTheRunLimitAreOneLayoutChange) {
    std::vector<ContactModel> all;
    std::vector<ContactModel> every_other;
    // The even numbers are kept, so the 100 odd contacts to be removed each stand alone between
    // two that stay and form 100 separate runs.
    for (int number = 1; number <= 200; ++number) {
        all.push_back(contact(number, "Contact " + std::to_string(number)));
        if (number % 2 == 0) {
            every_other.push_back(all.back());
        }
    }
    // Applied before the spies are made, so replacing the five contacts of SetUp does not count.
    model.apply({section(ContactGroup::Partner, all)});
    const auto kept = on(contact_id(150));
    const auto gone = on(contact_id(151));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy relaid(&model, &QAbstractItemModel::layoutChanged);
    model.apply({section(ContactGroup::Partner, every_other)});
    // The removals must not be reported run by run; a single layout change stands for all of them.
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(relaid.count(), 1);
    // One header and the 100 even contacts.
    EXPECT_EQ(model.rowCount(), 101);
    EXPECT_EQ(kept.row(), model.first_row_of(contact_id(150)));
    // Contact 150 is the 75th even number and the header takes row 0, so it moves from row 150 to
    // row 75. Contact 151 is odd and gone, so its index must be invalid.
    EXPECT_EQ(kept.row(), 75);
    EXPECT_FALSE(gone.isValid());
}

TEST_F(ContactListModelTest, AContactListedTwiceHasARowInEachSectionAndOnePerSection) {
    // Within one section the first entry with an id wins, so "Dee again" gets no row. Ada's second
    // entry is in another section and keeps its own.
    auto twice = people();
    // Ada again among the guides, and Dee twice among them.
    twice[1].contacts.insert(twice[1].contacts.begin(), contact(1, "Ada"));
    twice[1].contacts.push_back(contact(4, "Dee again", ContactGroup::Guide));
    model.apply(twice);
    EXPECT_EQ(listed(model), (std::vector<std::string>{"# Partner", "Ada", "Bob", "Cy", "# Guide",
                                                       "Ada", "Dee", "Eve"}));
    // Without a section the lookup gives the topmost row, Ada's among the partners. With the
    // guides named it gives 5, right after their header at row 4. An id that is not listed gives
    // -1.
    EXPECT_EQ(model.first_row_of(contact_id(1)), 1);
    EXPECT_EQ(model.row_of(ContactGroup::Guide, contact_id(1)), 5);
    EXPECT_EQ(model.first_row_of(contact_id(9)), -1);
}

}  // namespace
}  // namespace orvella::kit::sidebar
