#include "server/data_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace orvella::devserver {

namespace {

namespace fs = std::filesystem;

// `own_folder`: the folder is the server's own (the store's), narrowed even when it exists.
std::optional<std::string> secure_file(const fs::path& file, bool own_folder) {
    const auto failed = [&](const char* what) {
        return std::optional<std::string>(std::string("cannot ") + what + " " + file.string() +
                                          ": " + std::generic_category().message(errno));
    };
    const auto folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        const bool created = fs::create_directories(folder, error);
        if (error) {
            return "cannot create " + folder.string() + ": " + error.message();
        }
        // The codes file may be put in a shared folder such as /tmp: that one is left alone.
        if ((created || own_folder) && ::chmod(folder.c_str(), 0700) != 0) {
            return failed("restrict the folder of");
        }
    }
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return failed("create");
    }
    const int changed = ::fchmod(descriptor, 0600);
    ::close(descriptor);
    if (changed != 0) {
        return failed("restrict");
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> secure_data_files(const ServerOptions& options) {
    if (options.database != ":memory:") {
        if (auto failure = secure_file(options.database, true)) {
            return failure;
        }
    }
    if (options.codes_file) {
        return secure_file(*options.codes_file, false);
    }
    return std::nullopt;
}

}  // namespace orvella::devserver
