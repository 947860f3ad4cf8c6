// Setting a file aside: the first free name in its directory for why it is set aside, and the
// listing that must come before the rename.
#include "app/core/effects/storage/set_aside.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/effects/storage/request.hpp"
#include "app/core/runtime/testing/probe.hpp"

namespace orvella::effects::storage::set_aside {
namespace {

using path::StorageDirectoryPath;
using path::StoragePath;
using response::StorageResponse;

// A file encrypted to other keys is named for what it is, and its names and a damaged copy's
// never meet: each takes the first free name of its own.
TEST(SetAside, TakesTheFirstNameOfItsReasonNoEntryHas) {
    struct Row {
        const char* name;
        SetAsideReason reason;
        std::vector<StoragePath> entries;
        const char* kept_as;
    };
    using enum SetAsideReason;
    const StorageFilePath file{"w/accepted.workspace"};
    const std::vector<Row> rows{
        {"nothing kept yet", Damaged, {{file}}, "w/accepted.workspace.damaged"},
        {"one kept",
         Damaged,
         {{file}, {StorageFilePath{"w/accepted.workspace.damaged"}}},
         "w/accepted.workspace.damaged.2"},
        {"a gap is filled",
         Damaged,
         {{StorageFilePath{"w/accepted.workspace.damaged"}},
          {StorageFilePath{"w/accepted.workspace.damaged.3"}}},
         "w/accepted.workspace.damaged.2"},
        {"two kept",
         Damaged,
         {{StorageFilePath{"w/accepted.workspace.damaged"}},
          {StorageFilePath{"w/accepted.workspace.damaged.2"}}},
         "w/accepted.workspace.damaged.3"},
        {"a directory takes the name too",
         Damaged,
         {{StorageDirectoryPath{"w/accepted.workspace.damaged"}}},
         "w/accepted.workspace.damaged.2"},
        {"another file's copy is not this one's",
         Damaged,
         {{StorageFilePath{"w/ring.toml.damaged"}}},
         "w/accepted.workspace.damaged"},
        {"a copy of other keys is not a damaged one",
         Damaged,
         {{StorageFilePath{"w/accepted.workspace.other-keys"}}},
         "w/accepted.workspace.damaged"},
        {"other keys, nothing kept yet", OtherKeys, {{file}}, "w/accepted.workspace.other-keys"},
        {"other keys beside a damaged copy",
         OtherKeys,
         {{file}, {StorageFilePath{"w/accepted.workspace.damaged"}}},
         "w/accepted.workspace.other-keys"},
        {"other keys, one kept",
         OtherKeys,
         {{StorageFilePath{"w/accepted.workspace.other-keys"}},
          {StorageFilePath{"w/accepted.workspace.damaged.2"}}},
         "w/accepted.workspace.other-keys.2"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(free_kept_name(file, row.reason, row.entries).value, row.kept_as) << row.name;
    }
}

struct Kept {
    bool renamed = false;
};

// The listing names the directory, the storage area itself for a file at its top; the rename
// goes to the free name and its answer reaches the caller. A listing that fails moves nothing.
TEST(SetAside, ListsTheDirectoryBeforeMovingTheFile) {
    for (const auto& [file, directory] :
         {std::pair{std::string("current-session.toml"), std::string()},
          std::pair{std::string("accounts/u/workspace/v2/pending.upload"),
                    std::string("accounts/u/workspace/v2")}}) {
        auto command = set_aside<Kept>({file}, [](response::StorageRenameResponse renamed) {
            return Kept{orvella::holds_alternative<response::StorageRenameResponse::Renamed>(
                renamed.value)};
        });
        runtime::testing::Probe<Kept> probe(std::move(command));
        ASSERT_EQ(probe.request_count(), 1U);
        EXPECT_EQ(orvella::get<StorageRequest::ListDir>(probe.request<StorageRequest>(0).value)
                      .path.value,
                  directory);
        const std::vector<StoragePath> listed{{StorageFilePath{file}},
                                              {StorageFilePath{file + ".damaged"}}};
        ASSERT_TRUE(probe.answer(0, StorageResponse{StorageResponse::Listed{listed}}));
        ASSERT_EQ(probe.request_count(), 2U);
        const auto& rename =
            orvella::get<StorageRequest::Rename>(probe.request<StorageRequest>(1).value);
        EXPECT_EQ(rename.source.value, file);
        EXPECT_EQ(rename.destination.value, file + ".damaged.2");
        ASSERT_TRUE(probe.answer(1, StorageResponse{StorageResponse::Renamed{}}));
        const auto events = probe.take_events();
        ASSERT_EQ(events.size(), 1U);
        EXPECT_TRUE(events[0].renamed);
    }

    auto command = set_aside<Kept>({"a/b.toml"}, [](response::StorageRenameResponse renamed) {
        return Kept{
            orvella::holds_alternative<response::StorageRenameResponse::Renamed>(renamed.value)};
    });
    runtime::testing::Probe<Kept> probe(std::move(command));
    ASSERT_TRUE(probe.answer(0, StorageResponse{StorageResponse::Error{"denied"}}));
    EXPECT_EQ(probe.request_count(), 1U);
    const auto events = probe.take_events();
    ASSERT_EQ(events.size(), 1U);
    EXPECT_FALSE(events[0].renamed);
}

}  // namespace
}  // namespace orvella::effects::storage::set_aside
