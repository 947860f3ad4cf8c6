/*
 * Checks how a contact is read from its stored map, written back and changed in memory. The
 * parameterised cases alter one shared contact tree and expect either the rewritten tree or an
 * error text. The update and counting tests build their contacts with a helper that goes through
 * the same reader, so a broken reader fails them as well. Further tests cover the parsing of group
 * names and a collection with a bad key.
 */
#include "app/core/documents/surgeon/contacts.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/core/documents/surgeon/maps.hpp"
#include "app/core/documents/tests/named_cases.hpp"
#include "app/core/documents/tests/round_trip.hpp"

namespace orvella::documents::surgeon::contacts {
namespace {

using documents::people::contact::ContactLifecycle;
using documents::people::contact::Contacts;
using documents::people::group::contact_group_from_str;
using documents::people::group::ContactGroup;
using nlohmann::json;
using testing::changed;
using testing::removed;
using testing::RoundTrip;

// The canonical written form: the group in lower case, the lifecycle capitalised, and an empty
// avatar as an explicit null.
const json kContact = {
    {"first_name", "Ada"},   {"last_name", "Lovelace"}, {"group", "partner"},
    {"lifecycle", "Active"}, {"context", "Engines"},    {"avatar", nullptr},
};

// Takes a JSON pointer, so the leading slash belongs to the argument. The shared contact is const
// and stays as it is for the other cases.
json contact_with(const std::string& pointer, json value) {
    return changed(kContact, pointer, std::move(value));
}

class StoredContact : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(StoredContact, ReadsAndWritesBack) {
    testing::expect_round_trip(GetParam(), hydrate_contact, reconcile_contact);
}

// Groups are read in any letter case and written in lower case, but a lifecycle must match
// exactly. A missing lifecycle means Active, whereas a stored null is an error. When "context" is
// missing, the text comes from "overview"; the write then adds "context" and leaves "overview" in
// place, so both keys hold "Engines". Empty texts are valid, missing ones are not. An avatar may
// be missing, but one that is present must be complete, and its failure becomes the failure of the
// contact.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredContact,
    ::testing::Values(
        RoundTrip{"canonical", kContact, kContact},
        RoundTrip{"capitalised_group", contact_with("/group", "Partner"), kContact},
        RoundTrip{"group_in_capitals", contact_with("/group", "NETWORK"),
                  contact_with("/group", "network")},
        RoundTrip{"unknown_group", contact_with("/group", "team"),
                  "unexpected team, expected a valid ContactGroup"},
        RoundTrip{"missing_lifecycle_is_active", removed(kContact, "/lifecycle"), kContact},
        RoundTrip{"inactive", contact_with("/lifecycle", "Inactive"),
                  contact_with("/lifecycle", "Inactive")},
        RoundTrip{"lifecycle_in_lower_case", contact_with("/lifecycle", "inactive"),
                  R"(unexpected inactive, expected One of("Active", "Inactive"))"},
        RoundTrip{"lifecycle_null", contact_with("/lifecycle", nullptr),
                  "unexpected null, expected a string"},
        RoundTrip{"context_from_legacy_key",
                  removed(contact_with("/overview", "Engines"), "/context"),
                  contact_with("/overview", "Engines")},
        RoundTrip{"context_missing", removed(kContact, "/context"),
                  "unexpected nothing, expected a string"},
        RoundTrip{"empty_texts", changed(contact_with("/first_name", ""), "/context", ""),
                  changed(contact_with("/first_name", ""), "/context", "")},
        RoundTrip{"missing_avatar_written_as_null", removed(kContact, "/avatar"), kContact},
        RoundTrip{"avatar_list", contact_with("/avatar", json::array()),
                  "unexpected a list, expected null or a map"},
        RoundTrip{"avatar_without_hash",
                  contact_with("/avatar",
                               {{"document_asset_id", "67e55044-10b1-426f-9247-bb680e5fe0c8"}}),
                  "unexpected nothing, expected a string"},
        RoundTrip{"missing_last_name", removed(kContact, "/last_name"),
                  "unexpected nothing, expected a string"}),
    testing::CaseName{});

// The contact under "ada" is readable, yet the key does not parse as a UUID, so the whole read
// returns an error and not a map without that entry.
TEST(StoredContacts, AKeyThatIsNoIdentifierFailsTheCollection) {
    const crdt::Document document = testing::document_with({{"contacts", {{"ada", kContact}}}});
    EXPECT_EQ(to_string(maps::contact_documents::hydrate(document, crdt::root, "contacts").error()),
              "unexpected expected ada to have a value but it has no value, "
              "expected a valid contact UUID");
}

// Letter case is ignored but whitespace is not trimmed, so " align" finds no group. Printing gives
// the lower-case text whatever case was parsed.
TEST(ContactGroup, ParsesAnyLetterCase) {
    EXPECT_EQ(contact_group_from_str("align"), ContactGroup::Align);
    EXPECT_EQ(contact_group_from_str("Partner"), ContactGroup::Partner);
    EXPECT_EQ(contact_group_from_str("GUIDE"), ContactGroup::Guide);
    EXPECT_EQ(contact_group_from_str("nEtWoRk"), ContactGroup::Network);
    EXPECT_EQ(contact_group_from_str("team"), std::nullopt);
    EXPECT_EQ(contact_group_from_str(" align"), std::nullopt);
    EXPECT_EQ(to_string(ContactGroup::Guide), "guide");
}

// An active partner with an avatar, so that the tests have something to clear. The hash needs 64
// digits to be readable, and the extension is left out because it is optional.
ContactDocument reviewer() {
    const crdt::Document document = testing::document_with(
        {{"contact",
          contact_with("/avatar", {
                                      {"document_asset_id", "67e55044-10b1-426f-9247-bb680e5fe0c8"},
                                      {"content_hash", std::string(64, 'a')},
                                  })}});
    return hydrate_contact(document, crdt::root, "contact").value();
}

// Whole contacts are compared, so a change to a field the update did not name would show up too.
TEST(ContactUpdate, ReplacesOnlyThePresentSlots) {
    ContactDocument contact = reviewer();
    const ContactDocument before = contact;
    contact.apply_update({});
    EXPECT_EQ(contact, before);

    contact.apply_update({.lifecycle = ContactLifecycle::Inactive});
    ContactDocument expected = before;
    expected.lifecycle = ContactLifecycle::Inactive;
    EXPECT_EQ(contact, expected);

    // The avatar slot has three states: left out keeps the avatar, an empty inner optional clears
    // it, and a reference would set it. The inner type is spelled out so that the slot counts as
    // present.
    contact.apply_update({.first_name = "Augusta",
                          .avatar = std::optional<documents::assets::WorkspaceAssetReference>{}});
    // The expected contact still carries the inactive lifecycle from the previous step, since
    // updates build on one another.
    expected.first_name = "Augusta";
    expected.avatar.reset();
    EXPECT_EQ(contact, expected);
}

// The shared contact tree has a null avatar and otherwise equals this contact, so it serves as the
// expected result. The target document starts empty, so the write also has to create the map.
TEST(ContactUpdate, AClearedAvatarIsWrittenAsNull) {
    ContactDocument contact = reviewer();
    contact.apply_update({.avatar = std::optional<documents::assets::WorkspaceAssetReference>{}});
    crdt::Document document;
    reconcile_contact(contact, Slot{document, crdt::root, "contact"}).value();
    EXPECT_TRUE(testing::same_tree(testing::stored(document, crdt::root, "contact"), kContact));
}

TEST(Contacts, CountsTheActiveContactsOfAGroup) {
    // The helper returns a partner; changing the group leaves the lifecycle active.
    ContactDocument guide = reviewer();
    guide.group = ContactGroup::Guide;
    ContactDocument inactive = guide;
    inactive.lifecycle = ContactLifecycle::Inactive;
    // Fresh ids keep the two identical guides apart as separate entries. Of the three guides one
    // is inactive, which leaves 2; the unchanged contact gives 1 partner, and a group without
    // contacts counts 0.
    const Contacts contacts{{id::ContactId::generate(), guide},
                            {id::ContactId::generate(), guide},
                            {id::ContactId::generate(), inactive},
                            {id::ContactId::generate(), reviewer()}};
    EXPECT_EQ(active_contact_count(contacts, ContactGroup::Guide), 2U);
    EXPECT_EQ(active_contact_count(contacts, ContactGroup::Partner), 1U);
    EXPECT_EQ(active_contact_count(contacts, ContactGroup::Network), 0U);
}

}  // namespace
}  // namespace orvella::documents::surgeon::contacts
