// A load that keeps the save it reads lets a large change deflated alone view its deflated form
// there instead of holding a copy, when the change is most of the save, read ahead or in turn;
// what shares the change saves it whole after the loaded document is gone.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/save_format.hpp"
#include "lib/crdt/tests/noise.hpp"

namespace orvella::crdt {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::noise;

// One change of `fields` texts of 40 bytes, large enough to be deflated alone, after `small`
// changes of one text of 200 bytes each, which a save writes as compact rows.
Bytes save_with_large_change(int fields, int small) {
    Document document;
    std::uint64_t state = 11;
    for (int index = 0; index < small; ++index) {
        EXPECT_TRUE(document.put(root, "small-" + std::to_string(index), noise(state, 200)));
        document.commit();
    }
    const ObjectId record = document.ensure_map(root, "record").value();
    for (int index = 0; index < fields; ++index) {
        EXPECT_TRUE(document.put(record, "field-" + std::to_string(index), noise(state, 40)));
    }
    document.commit();
    return document.save();
}

struct LargeChangeCase {
    const char* name;
    int fields;
    int small;
    bool viewed;  // the large change's deflated form lies in the kept save
};

const LargeChangeCase large_change_cases[] = {
    {"a workspace in one change", 2000, 0, true},
    {"a large change after a few small ones", 2000, 20, true},
    {"a large change that is a small part of the save", 600, 2000, false},
};

TEST(CrdtKeptSave, ALargeChangeMostOfTheSaveViewsItsDeflatedFormThere) {
    for (const LargeChangeCase& each : large_change_cases) {
        for (const auto ahead : {detail::ReadAhead::never, detail::ReadAhead::when_large}) {
            const auto save =
                std::make_shared<const Bytes>(save_with_large_change(each.fields, each.small));
            detail::KeptRecords kept{save, {}, nullptr};
            std::vector<detail::SharedChange> taken;
            const detail::ChangeSink sink =
                [&](detail::SharedChange change) -> Result<void, Error> {
                taken.push_back(std::move(change));
                return {};
            };
            ASSERT_TRUE(detail::read_save_each(
                *save, [](const ChangeHash&) { return false; }, sink, &kept, nullptr, ahead))
                << each.name;
            ASSERT_FALSE(taken.empty()) << each.name;
            const auto deflated = detail::deflated_form(*taken.back());
            ASSERT_FALSE(deflated.empty()) << each.name;
            const std::less_equal<const std::uint8_t*> not_after;
            const bool in_save =
                not_after(save->data(), deflated.data()) &&
                not_after(deflated.data() + deflated.size(), save->data() + save->size());
            EXPECT_EQ(in_save, each.viewed) << each.name;
        }
    }
}

TEST(CrdtKeptSave, AForkSavesTheLargeChangeAfterTheLoadedDocumentIsGone) {
    for (const LargeChangeCase& each : large_change_cases) {
        const Bytes save = save_with_large_change(each.fields, each.small);
        const auto heads = Document::load(save).value().heads();
        auto loaded = Document::load(Bytes(save));
        ASSERT_TRUE(loaded) << each.name;
        // The fork shares the loaded changes; only the loaded document held the save's bytes.
        Document fork = loaded->fork();
        *loaded = Document();
        auto again = Document::load(fork.save());
        ASSERT_TRUE(again) << each.name;
        EXPECT_EQ(again->heads(), heads) << each.name;
        const ObjectId record = again->ensure_map(root, "record").value();
        EXPECT_EQ(again->length(record).value(), static_cast<std::size_t>(each.fields))
            << each.name;
    }
}

}  // namespace
}  // namespace orvella::crdt
