/*
 * Keeps the donations in one JSON file that is read whole, changed in memory and written whole
 * again. donate and remove_involving both start from donations() and end in write(), so no list is
 * held between calls and the file is the single state. to_json and from_json mirror each other and
 * have to change together. replace_file puts the new text in place by a rename, so a reader finds
 * the old list or the new one, not half of either. Text that does not parse is moved away by
 * set_aside and counts as no donations.
 */
#include "app/desktop/OrvellaKit/Intents/donation_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "lib/log/log.hpp"

namespace orvella::kit::intents {
namespace {

using Json = nlohmann::ordered_json;

Json to_json(const EntityReference& entity) {
    return {{"type", entity.type}, {"id", entity.id}};
}

EntityReference reference_from_json(const Json& json) {
    return {json.at("type").get<std::string>(), json.at("id").get<std::string>()};
}

Json to_json(const Donation& donation) {
    Json entities = Json::array();
    for (const auto& entity : donation.entities) {
        entities.push_back(to_json(entity));
    }
    Json json{{"intent", donation.intent},
              {"parameters", donation.parameters},
              {"entities", std::move(entities)}};
    // The result is flattened: "type", "id" and "properties" sit side by side in one object, which
    // is why from_json can hand that same object to reference_from_json.
    if (donation.result) {
        auto result = to_json(donation.result->entity);
        result["properties"] = donation.result->properties;
        json["result"] = std::move(result);
    }
    return json;
}

// Throws a Json::exception when a required key is absent or holds the wrong type; donations()
// relies on that to recognise a damaged file.
Donation from_json(const Json& json) {
    Donation donation{json.at("intent").get<std::string>(),
                      json.at("parameters").get<std::map<std::string, std::string>>(),
                      {}};
    for (const auto& entity : json.at("entities")) {
        donation.entities.push_back(reference_from_json(entity));
    }
    // Donations kept before results were recorded have none.
    if (const auto result = json.find("result"); result != json.end()) {
        donation.result =
            DonatedEntity{reference_from_json(*result),
                          result->at("properties").get<std::map<std::string, std::string>>()};
    }
    return donation;
}

// Gives the step, the path and the system's reason in one line, such as "cannot open
// /data/donations.json.tmp: Permission denied".
std::string failure(const char* step, const std::filesystem::path& path) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(errno);
}

// Writes `text` to `path` + ".tmp", syncs it, renames it over `path` and syncs the folder.
Result<void, std::string> replace_file(const std::filesystem::path& path, const std::string& text) {
    const auto folder = path.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return Unexpected("cannot create " + folder.string() + ": " + error.message());
    }
    ::chmod(folder.c_str(), 0700);
    // The temporary file lies in the same folder as its target, hence on the same file system,
    // which rename needs to replace the target in one step.
    const auto temporary = path.string() + ".tmp";
    // O_TRUNC drops whatever an interrupted earlier write left under this name, and 0600 gives a
    // newly created file to its owner alone.
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) {
        return Unexpected(failure("cannot open", temporary));
    }
    std::size_t written = 0;
    // write may take fewer bytes than asked. With 10000 bytes to write and 4096 taken, the next
    // round starts at offset 4096 and asks for the remaining 5904.
    while (written < text.size()) {
        const auto step = ::write(file, text.data() + written, text.size() - written);
        if (step < 0) {
            ::close(file);
            return Unexpected(failure("cannot write", temporary));
        }
        written += static_cast<std::size_t>(step);
    }
    // The text has to reach the disk before the rename; otherwise a crash could leave the final
    // name on a file whose content was not yet stored.
    if (::fsync(file) != 0 || ::close(file) != 0) {
        return Unexpected(failure("cannot sync", temporary));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return Unexpected(failure("cannot rename", temporary));
    }
    // Syncing the folder makes the rename itself durable. It is an extra: the file is already
    // replaced here, so a folder that cannot be opened does not turn the write into a failure.
    if (const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return {};
}

// Renames the damaged file beside itself, to the first of "<file>.damaged", "<file>.damaged.2", …
// that is free, so a later write starts afresh without destroying what it could not read.
void set_aside(const std::filesystem::path& file) {
    auto kept = std::filesystem::path(file.string() + ".damaged");
    for (int copy = 2; std::filesystem::exists(kept); ++copy) {
        kept = file.string() + ".damaged." + std::to_string(copy);
    }
    std::error_code error;
    std::filesystem::rename(file, kept, error);
    if (error) {
        ORVELLA_LOG_ERROR(capabilities::log_category::integration,
                          "failed to set aside damaged file",
                          {{"path", file.string()}, {"error", error.message()}});
        return;
    }
    ORVELLA_LOG_WARN(capabilities::log_category::integration, "damaged file set aside",
                     {{"path", file.string()}, {"kept_as", kept.string()}});
}

}  // namespace

std::vector<Donation> DonationStore::donations() const {
    std::ifstream file(file_);
    // Before the first donation there is no file, which reads as an empty list and not as damage.
    if (!file) {
        return {};
    }
    std::stringstream text;
    text << file.rdbuf();
    try {
        const auto parsed = Json::parse(text.str());
        std::vector<Donation> donations;
        // One malformed donation throws out of the loop, so the whole file is set aside and the
        // donations already read from it are not returned.
        for (const auto& json : parsed.at("donations")) {
            donations.push_back(from_json(json));
        }
        return donations;
    } catch (const Json::exception&) {
        // The parser's message may quote the file's text, which names people: it is not logged.
        file.close();
        set_aside(file_);
        return {};
    }
}

Result<void, std::string> DonationStore::write(const std::vector<Donation>& donations) const {
    Json list = Json::array();
    for (const auto& donation : donations) {
        list.push_back(to_json(donation));
    }
    return replace_file(file_, Json{{"donations", std::move(list)}}.dump(2) + "\n");
}

Result<void, std::string> DonationStore::donate(Donation donation) {
    auto donations = this->donations();
    donations.push_back(std::move(donation));
    // The list is in order of arrival, so the surplus is cut from the front: with 201 donations
    // and a capacity of 200, the first one goes.
    if (donations.size() > capacity) {
        donations.erase(donations.begin(), donations.begin() + static_cast<std::ptrdiff_t>(
                                                                   donations.size() - capacity));
    }
    return write(donations);
}

Result<std::size_t, std::string> DonationStore::remove_involving(const EntityReference& entity) {
    auto donations = this->donations();
    const auto removed = std::erase_if(donations, [&](const Donation& donation) {
        return std::ranges::find(donation.entities, entity) != donation.entities.end();
    });
    // Without a match the file is left untouched, so removing an item no donation names costs a
    // read and no write.
    if (removed == 0) {
        return std::size_t{0};
    }
    if (auto written = write(donations); !written) {
        return Unexpected(written.error());
    }
    return removed;
}

}  // namespace orvella::kit::intents
