// The donation store on disk: donations read back in order across stores with their result
// entities, removal of those involving an item, the capacity, a private file, and an unreadable
// file read as empty and set aside beside itself, never overwritten.
#include "app/desktop/OrvellaKit/Intents/donation_store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "tests/support/temporary_folder.hpp"

namespace orvella::kit::intents {
namespace {

using ::testing::ElementsAre;

// Names the task twice, as a parameter and as an involved item, and leaves the result entity
// unset.
Donation deferral(const std::string& task, const std::string& date) {
    return {"DeferTask", {{"task", task}, {"date", date}}, {{"Task", task}}};
}

TEST(DonationStore, KeepsDonationsInOrderInAPrivateFile) {
    const orvella::testing::support::TemporaryFolder folder("donations");
    // The extra folder level lets the test check the folder's permissions along with the file's.
    const auto file = folder.file("intents/donations.json");
    DonationStore first(file);
    ASSERT_TRUE(first.donate(deferral("t-1", "2026-01-02")));
    const Donation activation{
        "ActivateContact",
        {{"contact", "c-1"}},
        {{"Contact", "c-1"}},
        DonatedEntity{{"Contact", "c-1"}, {{"name", "Grace Hopper"}, {"active", "true"}}}};
    ASSERT_TRUE(first.donate(activation));
    ASSERT_TRUE(first.donate(deferral("t-2", "2026-01-03")));
    ASSERT_TRUE(first.donate(deferral("t-1", "2026-01-04")));

    // A second store on the same path, with the first still open, can know the donations only from
    // the file.
    const DonationStore again(file);
    const auto donations = again.donations();
    ASSERT_EQ(donations.size(), 4U);
    EXPECT_EQ(donations[0], deferral("t-1", "2026-01-02"));
    EXPECT_EQ(donations[1], activation) << "with its result entity";
    // The same task deferred to another date stays an entry of its own; donations are not merged
    // by item.
    EXPECT_EQ(donations[3], deferral("t-1", "2026-01-04"));

    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0600U);
    ASSERT_EQ(::stat(file.parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700U);
    // No temporary file may stay behind once the donations are written.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(DonationStore, RemovesOnlyTheDonationsInvolvingAnItem) {
    const orvella::testing::support::TemporaryFolder folder("donations");
    DonationStore store(folder.file("donations.json"));
    ASSERT_TRUE(store.donate(deferral("t-1", "2026-01-02")));
    ASSERT_TRUE(store.donate(deferral("t-2", "2026-01-03")));
    ASSERT_TRUE(store.donate(deferral("t-1", "2026-01-04")));

    // The result counts what was removed: the first and third donations.
    EXPECT_EQ(store.remove_involving({"Task", "t-1"}).value(), 2U);
    // Type and identifier must both match. A task "t-2" is stored, but as a Task, so asking for a
    // Contact of that name removes nothing.
    EXPECT_EQ(store.remove_involving({"Contact", "t-2"}).value(), 0U);
    EXPECT_THAT(store.donations(), ElementsAre(deferral("t-2", "2026-01-03")));
}

TEST(DonationStore, KeepsTheNewestUpToItsCapacity) {
    const orvella::testing::support::TemporaryFolder folder("donations");
    DonationStore store(folder.file("donations.json"));
    // Runs one time more than the capacity, from t-0 up, so exactly one donation has to go: t-0,
    // which leaves t-1 in front.
    for (std::size_t i = 0; i <= DonationStore::capacity; ++i) {
        ASSERT_TRUE(store.donate(deferral("t-" + std::to_string(i), "2026-01-02")));
    }
    const auto donations = store.donations();
    ASSERT_EQ(donations.size(), DonationStore::capacity);
    EXPECT_EQ(donations.front(), deferral("t-1", "2026-01-02"));
}

TEST(DonationStore, AnUnreadableFileReadsAsNoneAndIsReplaced) {
    const orvella::testing::support::TemporaryFolder folder("donations");
    const auto file = folder.file("donations.json");
    // JSON cut off in the middle. The unnamed stream closes at the end of the statement, so the
    // text is on disk before the store reads it.
    std::ofstream(file) << "{\"donations\": [{\"intent\": 3}";
    DonationStore store(file);
    EXPECT_TRUE(store.donations().empty());
    ASSERT_TRUE(store.donate(deferral("t-1", "2026-01-02")));
    EXPECT_EQ(store.donations().size(), 1U);
}

// A file that cannot be opened gives an empty string, which the non-empty texts compared below
// would show as a mismatch.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DonationStore, SetsADamagedFileAsideBesideItselfWithoutOverwritingAnEarlierCopy) {
    const orvella::testing::support::TemporaryFolder folder("donations");
    const auto file = folder.file("donations.json");
    const std::string first = "{\"donations\": [{\"intent\": 3}";
    const std::string second = "not json";
    std::ofstream(file) << first;
    DonationStore store(file);
    EXPECT_TRUE(store.donations().empty());
    // Reading alone moves the damaged file away; no donation is needed for it.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(contents(file.string() + ".damaged"), first);

    // Damages the file again under the open store, so the next donation meets it and needs a
    // second name for the copy.
    std::ofstream(file) << second;
    ASSERT_TRUE(store.donate(deferral("t-1", "2026-01-02")));
    EXPECT_EQ(contents(file.string() + ".damaged"), first);
    // The plain name is taken, so the numbering goes on with 2 and both damaged texts survive.
    EXPECT_EQ(contents(file.string() + ".damaged.2"), second);
    EXPECT_THAT(store.donations(), ElementsAre(deferral("t-1", "2026-01-02")));
}

}  // namespace
}  // namespace orvella::kit::intents
