/*
 * Carries out storage requests on files below one root folder and answers each with a response.
 * The executor does the work and the encoding on its worker, then delivers the finished bytes on
 * the main thread. Operations has an overload for each kind of request and resolves a path against
 * the root before it touches the disk. Failures travel as errno values through the helpers and
 * become responses at the end.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/storage/storage_executor.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/serial_worker.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/storage/storage_path.hpp"
#include "lib/log/log.hpp"

namespace orvella::capabilities::storage {
namespace {

namespace fs = std::filesystem;
using effects::storage::StorageRequest;
using effects::storage::path::StorageDirectoryPath;
using effects::storage::path::StorageFilePath;
using effects::storage::path::StoragePath;
using Response = effects::storage::response::StorageResponse;
using log_category::storage;

constexpr const char* outside_root = "path outside the storage root";

Response error(std::string message) {
    return {Response::Error{std::move(message)}};
}

}  // namespace

Response system_failure(int error_number) {
    // A full disk and a used-up quota are told apart from the rest. Every other errno, even from a
    // failed read, is reported as not writable, with the system's own text.
    const auto kind = error_number == ENOSPC || error_number == EDQUOT
                          ? effects::storage::StorageFailureKind::DiskFull
                          : effects::storage::StorageFailureKind::NotWritable;
    return {Response::Error{std::strerror(error_number), kind}};
}

namespace {

// The size is the file's full size when it was known beforehand, but only the count reached so far
// when the file grew during the read.
Response too_large(const std::string& path, std::uint64_t size) {
    ORVELLA_LOG_ERROR(storage,
                      fmt::format("storage read refused category=too_large bytes={}", size));
    return error(fmt::format("file too large: {} has {} bytes, at most {} are read", path, size,
                             largest_readable_file));
}

// A file descriptor closed on every way out.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same number twice, and by then the number could belong to another
    // open file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Gives the descriptor up without closing it; the destructor then sees -1 and does nothing.
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// Creates the missing folders from the root down to `folder`, each 0700; 0 or an errno.
// On a fresh account even the root's parents ($XDG_DATA_HOME) may be missing; the base-directory
// convention creates them with 0700. Only the folders inside the root are checked further.
int create_root_parents(const fs::path& root) {
    std::vector<fs::path> missing;
    struct stat status {};
    // Climbs from the root's parent to the first folder that exists. With root
    // /home/u/.local/share/app and only /home/u present, it collects /home/u/.local/share and then
    // /home/u/.local.
    for (auto path = root.parent_path(); !path.empty() && ::stat(path.c_str(), &status) != 0;
         path = path.parent_path()) {
        missing.push_back(path);
        // The parent of "/" is "/" itself, so without this the climb would not end.
        if (path == path.parent_path()) {
            break;
        }
    }
    // Collected from the deepest up, so they are created in reverse, each parent before its child.
    // A folder that appeared in the meantime (EEXIST) is fine.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            return errno;
        }
    }
    return 0;
}

int create_folders(const fs::path& root, const fs::path& folder) {
    if (const int failure = create_root_parents(root); failure != 0) {
        return failure;
    }
    std::vector<fs::path> missing;
    // The folder must be the root or lie below it. For root /r and folder /r/a/b this collects
    // /r/a/b and /r/a; the root is added after the loop, and creation then runs /r, /r/a, /r/a/b.
    for (auto path = folder; path != root && !path.empty(); path = path.parent_path()) {
        missing.push_back(path);
        if (path == path.parent_path()) {
            break;
        }
    }
    missing.push_back(root);
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // Tried for folders that exist as well; those answer EEXIST and keep the permissions they
        // have.
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            return errno;
        }
        struct stat status {};
        // EEXIST does not say what is there. lstat looks at the entry itself, so a symbolic link
        // gives ENOTDIR even when it points to a folder, and so does a plain file.
        if (::lstat(it->c_str(), &status) != 0) {
            return errno;
        }
        if (!S_ISDIR(status.st_mode)) {
            return ENOTDIR;
        }
    }
    return 0;
}

// A rename changes the folder, not the file, so the folder needs its own fsync for the new name to
// last through a power loss.
int sync_folder(const fs::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        return errno;
    }
    return ::fsync(fd.get()) == 0 ? 0 : errno;
}

int write_whole(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // Truncating lets a temporary file left from an earlier attempt be reused. A symbolic link as
    // the last component makes the open fail instead of being followed. The mode 0600 applies only
    // when the file is created.
    Descriptor fd(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
        return errno;
    }
    std::size_t written = 0;
    // One write may take less than it is given: if 4 of 10 bytes go out, the next call offers 6
    // from offset 4. An empty value skips the loop and leaves an empty file.
    while (written < bytes.size()) {
        const auto count = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        written += static_cast<std::size_t>(count);
    }
    // The contents must be on disk before the caller renames the file; otherwise a crash could
    // leave the final name on incomplete data.
    if (::fsync(fd.get()) != 0) {
        return errno;
    }
    // Closed by hand because close can report a late write error, which the destructor would
    // ignore. Releasing first prevents a second close.
    return ::close(fd.release()) == 0 ? 0 : errno;
}

// Keeps a reference to the root, so the root must outlive the object; perform_below() makes one
// for a single visit.
class Operations {
  public:
    explicit Operations(const fs::path& root) : root_(root) {}

    Response operator()(const StorageRequest::Read& read) const {
        const auto path = confined_path(root_, read.path.value);
        ORVELLA_LOG_DEBUG(storage, fmt::format("reading storage path={}", read.path.value));
        if (!path) {
            return error(outside_root);
        }
        Descriptor fd(::open(path->c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (fd.get() < 0) {
            // A missing file, or a missing folder on the way to it, is an ordinary answer and not
            // an error.
            if (errno == ENOENT) {
                ORVELLA_LOG_DEBUG(storage,
                                  fmt::format("storage not found path={}", read.path.value));
                return {Response::NotFound{}};
            }
            ORVELLA_LOG_ERROR(storage, "storage read failed category=io");
            return system_failure(errno);
        }
        struct stat status {};
        // Asks about the open descriptor and not the path, so type and size belong to the file
        // being read even if its name is given to another file meanwhile.
        if (::fstat(fd.get(), &status) != 0) {
            ORVELLA_LOG_ERROR(storage, "storage read failed category=io");
            return system_failure(errno);
        }
        // Opening a folder for reading succeeds, so it has to be recognised here, before the first
        // read would fail.
        if (S_ISDIR(status.st_mode)) {
            return error("not a file: " + read.path.value + " is a folder");
        }
        // A file of exactly the largest size is still read; one byte more is refused before any
        // memory is reserved for it.
        if (static_cast<std::uint64_t>(status.st_size) > largest_readable_file) {
            return too_large(read.path.value, static_cast<std::uint64_t>(status.st_size));
        }
        std::vector<std::uint8_t> bytes;
        bytes.reserve(static_cast<std::size_t>(status.st_size));
        std::uint8_t block[65536];
        while (true) {
            // Reads to the end of the file and not to the size seen earlier, which only serves to
            // reserve memory.
            const auto count = ::read(fd.get(), block, sizeof block);
            if (count < 0) {
                if (errno == EINTR) {
                    continue;
                }
                ORVELLA_LOG_ERROR(storage, "storage read failed category=io");
                return system_failure(errno);
            }
            if (count == 0) {
                break;
            }
            // The file may grow while it is read.
            if (bytes.size() + static_cast<std::size_t>(count) > largest_readable_file) {
                return too_large(read.path.value, bytes.size() + static_cast<std::size_t>(count));
            }
            bytes.insert(bytes.end(), block, block + count);
        }
        ORVELLA_LOG_DEBUG(
            storage, fmt::format("storage read path={} bytes={}", read.path.value, bytes.size()));
        return {Response::Found{{std::move(bytes)}}};
    }

    // Writes the value to the temporary path and then renames it over the destination, so a reader
    // finds either the old contents or the new, never a half-written file. Each step runs only if
    // those before it succeeded, and the first errno is the one reported.
    Response operator()(const StorageRequest::Write& write) const {
        ORVELLA_LOG_DEBUG(storage,
                          fmt::format("write temp={} to={} bytes={}", write.temporary_path.value,
                                      write.path.value, write.value.bytes.size()));
        const auto destination = confined_path(root_, write.path.value);
        const auto temporary = confined_path(root_, write.temporary_path.value);
        if (!destination || !temporary || write.path.value.empty() ||
            write.temporary_path.value.empty()) {
            return error(outside_root);
        }
        int failure = create_folders(root_, destination->parent_path());
        if (failure == 0) {
            // The temporary file may be in another folder than the destination, so both folders
            // are prepared. They must share a file system, since rename does not move data between
            // two.
            failure = create_folders(root_, temporary->parent_path());
        }
        if (failure == 0) {
            failure = write_whole(*temporary, write.value.bytes);
        }
        if (failure == 0 && ::rename(temporary->c_str(), destination->c_str()) != 0) {
            failure = errno;
        }
        if (failure == 0) {
            failure = sync_folder(destination->parent_path());
        }
        // If only the last step, the folder sync, failed, the rename has already happened: the
        // destination holds the new value although the answer is a failure, and no temporary file
        // is left to unlink.
        if (failure != 0) {
            ORVELLA_LOG_ERROR(storage, "storage write failed category=io");
            ::unlink(temporary->c_str());
            // Takes the saved number because unlink may have changed errno.
            return system_failure(failure);
        }
        ORVELLA_LOG_DEBUG(storage, fmt::format("storage write complete path={}", write.path.value));
        return {Response::Written{}};
    }

    // Replaces a file already at the destination. Unlike in a read or a delete, a missing source
    // is a failure here. Folders made for the destination stay if the rename then fails.
    Response operator()(const StorageRequest::Rename& rename) const {
        ORVELLA_LOG_DEBUG(storage, fmt::format("renaming storage source={} destination={}",
                                               rename.source.value, rename.destination.value));
        const auto source = confined_path(root_, rename.source.value);
        const auto destination = confined_path(root_, rename.destination.value);
        if (!source || !destination || rename.source.value.empty() ||
            rename.destination.value.empty()) {
            return error(outside_root);
        }
        int failure = create_folders(root_, destination->parent_path());
        if (failure == 0 && ::rename(source->c_str(), destination->c_str()) != 0) {
            failure = errno;
        }
        if (failure == 0) {
            failure = sync_folder(destination->parent_path());
        }
        if (failure != 0) {
            ORVELLA_LOG_ERROR(storage, "storage rename failed category=io");
            return system_failure(failure);
        }
        return {Response::Renamed{}};
    }

    Response operator()(const StorageRequest::ListDir& list) const {
        ORVELLA_LOG_DEBUG(storage,
                          fmt::format("listing storage directory path={}", list.path.value));
        const auto folder = confined_path(root_, list.path.value);
        // Only a path outside the root is refused; an empty one is let through, unlike in the
        // operations that change files.
        if (!folder) {
            return error(outside_root);
        }
        DIR* stream = ::opendir(folder->c_str());
        if (stream == nullptr) {
            // A folder that does not exist lists as empty, so the caller need not create it first.
            if (errno == ENOENT) {
                return {Response::Listed{}};
            }
            ORVELLA_LOG_ERROR(storage, "storage directory list failed category=io");
            return system_failure(errno);
        }
        std::vector<StoragePath> entries;
        while (const dirent* entry = ::readdir(stream)) {
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") {
                continue;
            }
            struct stat status {};
            const auto child = list.path.child(name);
            // lstat does not follow links, so a link to a folder is listed as a file. So is an
            // entry that vanished before it could be examined.
            if (::lstat((*folder / std::string(name)).c_str(), &status) == 0 &&
                S_ISDIR(status.st_mode)) {
                entries.push_back({child});
            } else {
                entries.push_back({StorageFilePath{child.value}});
            }
        }
        ::closedir(stream);
        // Gives the text of either kind of path by reference, so the sort does not copy strings at
        // each comparison.
        auto text = [](const StoragePath& path) -> const std::string& {
            return orvella::visit([](const auto& p) -> const std::string& { return p.value; },
                                  path.value);
        };
        // readdir promises no order. Sorting by bytes makes the answer repeatable, with files and
        // folders mixed: "B" comes before "a", and "10" before "2".
        std::stable_sort(entries.begin(), entries.end(),
                         [&](const auto& a, const auto& b) { return text(a) < text(b); });
        ORVELLA_LOG_DEBUG(storage,
                          fmt::format("listed path={} count={}", list.path.value, entries.size()));
        return {Response::Listed{std::move(entries)}};
    }

    Response operator()(const StorageRequest::DeleteFile& remove) const {
        ORVELLA_LOG_DEBUG(storage, fmt::format("deleting storage path={}", remove.path.value));
        const auto path = confined_path(root_, remove.path.value);
        if (!path || remove.path.value.empty()) {
            return error(outside_root);
        }
        struct stat status {};
        // Looks at the entry itself, so a link to a folder passes and the link is what gets
        // deleted.
        if (::lstat(path->c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
            return error("not a file: " + remove.path.value + " is a folder");
        }
        // A file already gone counts as deleted, so the request can be repeated without harm.
        if (::unlink(path->c_str()) != 0 && errno != ENOENT) {
            ORVELLA_LOG_ERROR(storage, "storage delete failed category=io");
            return system_failure(errno);
        }
        return {Response::Deleted{}};
    }

    Response operator()(const StorageRequest::DeleteDir& remove) const {
        ORVELLA_LOG_DEBUG(storage,
                          fmt::format("removing storage directory path={}", remove.path.value));
        return remove_tree(remove.path.value, Response{Response::Removed{}},
                           "storage directory removal failed category=io");
    }

  private:
    // Removes the folder at the path with its contents; nothing there is success.
    Response remove_tree(const std::string& value, Response done, const char* failure) const {
        const auto path = confined_path(root_, value);
        if (!path) {
            return error(outside_root);
        }
        // An empty path names the root itself, and removing that would take every stored file with
        // it.
        if (value.empty()) {
            return error("refusing to delete the storage root");
        }
        std::error_code code;
        // Reports through the error code instead of throwing, and gives no error when nothing is
        // there. Links are removed, not followed. After a failure part of the contents may already
        // be gone.
        fs::remove_all(*path, code);
        if (code) {
            ORVELLA_LOG_ERROR(storage, failure);
            return system_failure(code.value());
        }
        return done;
    }

    const fs::path& root_;
};

}  // namespace

// The flag is shared with posted answers, which can still look at it after the executor is gone.
StorageExecutor::StorageExecutor(Resolver& resolver, std::filesystem::path root)
    : resolver_(resolver), root_(std::move(root)), alive_(std::make_shared<bool>(true)) {}

StorageExecutor::~StorageExecutor() {
    *alive_ = false;
}

// The request is copied into the task because the work starts after this call may have returned.
void StorageExecutor::execute(std::uint32_t request_id, const StorageRequest& request) {
    worker_.post([this, request_id, request, alive = alive_] {
        // A file's bytes are encoded here too: only the finished answer reaches the main thread.
        auto bytes = encode_answer(perform(request));
        // The flag is read on the main thread with no lock, so the executor has to be destroyed
        // there too. An answer that arrives after that is dropped, though its work on the disk has
        // been done.
        post_to_main([this, request_id, alive, bytes = std::move(bytes)]() mutable {
            if (*alive) {
                resolver_.resolve(request_id, std::move(bytes));
            }
        });
    });
}

Response StorageExecutor::perform(const StorageRequest& request) const {
    return perform_below(root_, request);
}

// Works on the calling thread and needs only a root, so it can be used without an executor. The
// root has to last for the length of the call.
Response perform_below(const std::filesystem::path& root, const StorageRequest& request) {
    return orvella::visit(Operations(root), request.value);
}

}  // namespace orvella::capabilities::storage
