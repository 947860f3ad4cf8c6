// The storage executor on a temporary root: answers for present and missing items, atomic
// writes with private modes, sorted listings, and refusal of every path that could leave the root.
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/storage/storage_executor.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/storage/storage_path.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::capabilities::storage {
namespace {

namespace fs = std::filesystem;
using effects::storage::StorageRequest;
using effects::storage::path::StorageDirectoryPath;
using effects::storage::path::StorageFilePath;
using effects::storage::path::StoragePath;
using Response = effects::storage::response::StorageResponse;
using Bytes = std::vector<std::uint8_t>;

// Most tests call `perform`, which returns the answer directly and needs no Qt loop. Those about
// `execute` get their answers through `resolver` and have to run the loop.
class StorageExecutorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests apart, also when several test processes run
        // side by side. Clearing the folder first removes what an aborted run with the same id may
        // have left.
        base = fs::temp_directory_path() /
               ("orvella-storage-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base);
        // The root is named but not created, so the first write has to make it. It lies one level
        // below `base`, which lets a test put things outside the root that are still cleaned up.
        root = base / "root";
        executor = std::make_unique<StorageExecutor>(resolver, root);
    }
    // `remove_all` deletes a symbolic link itself and does not follow it, and a missing folder is
    // no error.
    void TearDown() override { fs::remove_all(base); }

    // The request names the temporary file and the destination separately. Putting `.tmp` after
    // the full path keeps both in one folder, so the final rename stays within one file system.
    Response write(const std::string& path, Bytes bytes) {
        return executor->perform(
            {StorageRequest::Write{{path + ".tmp"}, {path}, {std::move(bytes)}}});
    }
    Response read(const std::string& path) {
        return executor->perform({StorageRequest::Read{{path}}});
    }
    Response list(const std::string& path) {
        return executor->perform({StorageRequest::ListDir{{path}}});
    }

    // The executor needs `root`, which is known only in `SetUp`, so unlike the paths it starts out
    // null. It stands last so that it is destroyed before the resolver it was given.
    fs::path base;
    fs::path root;
    testing::RecordingResolver resolver;
    std::unique_ptr<StorageExecutor> executor;
};

TEST_F(StorageExecutorTest, WriteCreatesFoldersPrivatelyAndReadsBack) {
    // Neither the root nor the folders exist yet: reading must answer `NotFound`, not an error.
    ASSERT_EQ(read("environments/local/device.toml"), Response{Response::NotFound{}});
    ASSERT_EQ(write("environments/local/device.toml", {1, 2, 3}), Response{Response::Written{}});
    EXPECT_EQ(read("environments/local/device.toml"), (Response{Response::Found{{{1, 2, 3}}}}));
    // A leftover here would mean that the bytes were copied to the destination instead of the
    // temporary file being renamed.
    EXPECT_FALSE(fs::exists(root / "environments/local/device.toml.tmp"));

    struct stat file {
    }, folder{}, top{};
    ASSERT_EQ(::stat((root / "environments/local/device.toml").c_str(), &file), 0);
    ASSERT_EQ(::stat((root / "environments/local").c_str(), &folder), 0);
    ASSERT_EQ(::stat(root.c_str(), &top), 0);
    // The mask drops the file type bits from `st_mode`. 0600 lets the owner read and write, and
    // 0700 on folders adds the search bit needed to enter them; group and others get nothing.
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(top.st_mode & 0777, 0700u);

    // Writes over an existing file, this time with no bytes. An empty file is still `Found`, which
    // keeps it distinct from a missing one.
    ASSERT_EQ(write("environments/local/device.toml", {}), Response{Response::Written{}});
    EXPECT_EQ(read("environments/local/device.toml"), (Response{Response::Found{{{}}}}));
}

TEST_F(StorageExecutorTest, AFirstWriteCreatesTheRootsMissingParentsPrivately) {
    // A fresh account may lack $XDG_DATA_HOME itself, not only the application's folder.
    const auto data_home = base / "home/.local/share";
    StorageExecutor fresh(resolver, data_home / "app.orvella.Orvella");
    ASSERT_EQ(fresh.perform({StorageRequest::Write{{"device.toml.tmp"}, {"device.toml"}, {{7}}}}),
              Response{Response::Written{}});
    EXPECT_EQ(fresh.perform({StorageRequest::Read{{"device.toml"}}}),
              (Response{Response::Found{{{7}}}}));
    struct stat created {};
    // Looks at the root's parent, not the root: the modes must also hold for folders made on the
    // way down to it.
    ASSERT_EQ(::stat(data_home.c_str(), &created), 0);
    EXPECT_EQ(created.st_mode & 0777, 0700u);
}

// `plain` is a file, so no folder can be made in its place and the write fails before the
// destination is touched.
TEST_F(StorageExecutorTest, WriteBelowAPlainFileFailsAndLeavesNoTemporaryFile) {
    ASSERT_EQ(write("plain", {1}), Response{Response::Written{}});
    const auto answer = write("plain/child", {2});
    // The error's text is left open, so just the alternative is compared. The 7 is its position in
    // the response variant and has to change if alternatives are inserted before it.
    EXPECT_EQ(answer.value.index(), 7u) << "an error answer";
    EXPECT_FALSE(fs::exists(root / "plain/child.tmp"));
}

TEST_F(StorageExecutorTest, RenameReplacesTheDestinationAndFailsForAMissingSource) {
    write("a", {1});
    write("b", {2});
    EXPECT_EQ(executor->perform({StorageRequest::Rename{{"a"}, {"b"}}}),
              Response{Response::Renamed{}});
    EXPECT_EQ(read("b"), (Response{Response::Found{{{1}}}}));
    EXPECT_EQ(read("a"), Response{Response::NotFound{}});
    // `a` is missing now because the rename above moved it away, so this check depends on that
    // step.
    EXPECT_EQ(executor->perform({StorageRequest::Rename{{"a"}, {"c"}}}).value.index(), 7u);
}

// A folder that does not exist lists as empty instead of failing, so a caller need not create it
// first.
TEST_F(StorageExecutorTest, ListingsAreSortedAndMissingFoldersAreEmpty) {
    EXPECT_EQ(list("d"), Response{Response::Listed{}});
    write("d/b", {});
    write("d/.hidden", {});
    write("d/a/inner", {});
    // Entries are ordered by path, not grouped by kind: `.` sorts before the letters, then the
    // folder `a` stands before the file `b`. Dot files are included, paths are relative to the
    // root, and `d/a/inner` is absent because a listing goes one level deep.
    EXPECT_EQ(list("d"), (Response{Response::Listed{{StoragePath{StorageFilePath{"d/.hidden"}},
                                                     StoragePath{StorageDirectoryPath{"d/a"}},
                                                     StoragePath{StorageFilePath{"d/b"}}}}}));
    EXPECT_EQ(list(""), (Response{Response::Listed{{StoragePath{StorageDirectoryPath{"d"}}}}}));
}

// Deleting what is already gone gives the same answer as deleting it, so a repeated request does
// no harm. `DeleteDir` takes the whole tree: `x` still holds `y/z` when it goes.
TEST_F(StorageExecutorTest, DeletesAreIdempotentAndNeverTakeTheRoot) {
    write("x/y/z", {1});
    EXPECT_EQ(executor->perform({StorageRequest::DeleteDir{{"x"}}}), Response{Response::Removed{}});
    EXPECT_FALSE(fs::exists(root / "x"));
    EXPECT_EQ(executor->perform({StorageRequest::DeleteDir{{"x"}}}), Response{Response::Removed{}});
    EXPECT_EQ(executor->perform({StorageRequest::DeleteFile{{"gone"}}}),
              Response{Response::Deleted{}});
    // Written so that the two refused deletes have something to destroy; finding it afterwards
    // shows they removed nothing.
    write("keep", {1});
    EXPECT_EQ(executor->perform({StorageRequest::DeleteDir{{""}}}).value.index(), 7u);
    EXPECT_EQ(executor->perform({StorageRequest::DeleteFile{{""}}}).value.index(), 7u);
    EXPECT_TRUE(fs::exists(root / "keep"));
}

TEST_F(StorageExecutorTest, PathsThatCouldLeaveTheRootAreRefused) {
    fs::create_directories(base / "outside");
    std::ofstream(base / "outside" / "secret") << "x";
    // Made by hand because no write has created the root yet and the link needs a place to stand.
    fs::create_directories(root);
    // `link/secret` looks harmless as text and leaves the root only through the file system, so
    // checking the components alone would not catch it.
    fs::create_directory_symlink(base / "outside", root / "link");
    // The rule is about the form of the path, not just where it ends up: `a/./b` and `a//b` would
    // stay inside the root, yet they are refused along with `..` and absolute paths.
    for (const std::string path :
         {"../outside/secret", "/etc/passwd", "a//b", "./a", "a/..", "link/secret", "a/./b"}) {
        EXPECT_EQ(read(path), (Response{Response::Error{"path outside the storage root"}})) << path;
        EXPECT_EQ(write(path, {1}).value.index(), 7u) << path;
    }
    // The link itself may not be deleted as a folder either, or the removal could reach the files
    // it points to.
    EXPECT_EQ(executor->perform({StorageRequest::DeleteDir{{"link"}}}).value.index(), 7u);
    EXPECT_TRUE(fs::exists(base / "outside" / "secret"));
}

TEST_F(StorageExecutorTest, AnswersThroughTheResolverUnderTheRequestId) {
    testing::ensure_qt_application();
    executor->execute(42, {StorageRequest::Read{{"missing"}}});
    ASSERT_TRUE(testing::run_until([&] { return resolver.answers.size() == 1; }));
    EXPECT_EQ(resolver.answers[0].request_id, 42u);
    EXPECT_EQ(resolver.decoded<Response>(0), Response{Response::NotFound{}});
}

// A file too large to answer with (a stray 3 GB file in the data folder) is a storage failure the
// core handles, found without reading it, and the main thread goes on meanwhile.
TEST_F(StorageExecutorTest, HugeFilesAndFoldersAreRefusedOffTheMainThreadInOrder) {
    testing::ensure_qt_application();
    fs::create_directories(root / "folder");
    std::ofstream(root / "folder" / "inside") << "x";
    // The comma expression creates the empty file and then yields its path for `resize_file`. The
    // suffix in `3ull` matters, since 3 << 30 = 3,221,225,472 does not fit in a 32-bit int. No
    // data is written, so on file systems with sparse files this takes hardly any space.
    fs::resize_file((std::ofstream(root / "huge"), root / "huge"), 3ull << 30);
    const std::vector<std::pair<StorageRequest, std::string>> cases = {
        {{StorageRequest::Read{{"huge"}}}, "file too large: huge has 3221225472 bytes"},
        {{StorageRequest::Read{{"folder"}}}, "not a file: folder is a folder"},
        {{StorageRequest::DeleteFile{{"folder"}}}, "not a file: folder is a folder"},
    };
    // Each id is the request's place in `cases`. As answers must come in request order, the same
    // number later indexes `resolver.answers`.
    for (std::uint32_t id = 0; id < cases.size(); ++id) {
        executor->execute(id, cases[id].first);
    }
    // Each answer waits for the main thread's loop.
    EXPECT_TRUE(resolver.answers.empty());
    ASSERT_TRUE(testing::run_until([&] { return resolver.answers.size() == cases.size(); }));
    for (std::uint32_t id = 0; id < cases.size(); ++id) {
        EXPECT_EQ(resolver.answers[id].request_id, id);
        const auto answer = resolver.decoded<Response>(id);
        const auto* failure = orvella::get_if<Response::Error>(&answer.value);
        ASSERT_NE(failure, nullptr) << id;
        // Compares the beginning alone, so the message may go on after the part given here.
        EXPECT_TRUE(failure->message.starts_with(cases[id].second)) << failure->message;
    }
    // The refused `DeleteFile` must not have removed the folder's contents.
    EXPECT_TRUE(fs::exists(root / "folder" / "inside"));
}

// The core tells a full disk from the rest by the kind alone: the text is the system's, in the
// locale's words.
TEST(StorageFailure, AFullDiskOrQuotaIsToldByItsKindBesideTheSystemsText) {
    using effects::storage::StorageFailureKind;
    // Only the full disk and the used-up quota give `DiskFull`. `EIO` is no matter of permission
    // and still counts as `NotWritable`, so that kind must not be read as a missing right.
    const std::vector<std::pair<int, StorageFailureKind>> cases{
        {ENOSPC, StorageFailureKind::DiskFull},     {EDQUOT, StorageFailureKind::DiskFull},
        {EROFS, StorageFailureKind::NotWritable},   {EACCES, StorageFailureKind::NotWritable},
        {ENOTDIR, StorageFailureKind::NotWritable}, {EIO, StorageFailureKind::NotWritable},
    };
    for (const auto& [error_number, kind] : cases) {
        // The expected text comes from `strerror` in the same process, so the comparison holds in
        // whatever locale the tests run.
        EXPECT_EQ(system_failure(error_number),
                  (Response{Response::Error{std::strerror(error_number), kind}}))
            << error_number;
    }
}

// An absolute `XDG_DATA_HOME` is used with the application's folder appended. A relative one is
// ignored, as the XDG rules demand, and the root falls back to `.local/share` below `HOME`.
TEST(StorageRoot, FollowsXdgDataHome) {
    ::setenv("XDG_DATA_HOME", "/tmp/orvella-xdg", 1);
    EXPECT_EQ(default_storage_root(), fs::path("/tmp/orvella-xdg/app.orvella.Orvella"));
    ::setenv("XDG_DATA_HOME", "relative", 1);
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(default_storage_root(), fs::path("/home/someone/.local/share/app.orvella.Orvella"));
}

}  // namespace
}  // namespace orvella::capabilities::storage
