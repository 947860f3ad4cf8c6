// The storage folder of a scripted shell: files by their path, answered as the shell's storage
// executor answers (a write lands under its temporary path and is then renamed over the final
// one; deleting or removing what is absent succeeds; listing gives full paths sorted by text).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/core/effects/storage/request.hpp"

namespace orvella::testing::support {

class MemoryDisk {
  public:
    using Bytes = std::vector<std::uint8_t>;

    effects::storage::response::StorageResponse answer(
        const effects::storage::StorageRequest& request);

    void put(const std::string& path, Bytes bytes) { files_[path] = std::move(bytes); }
    void put_text(const std::string& path, const std::string& text) {
        files_[path] = Bytes(text.begin(), text.end());
    }
    bool has(const std::string& path) const { return files_.contains(path); }
    const Bytes& at(const std::string& path) const { return files_.at(path); }
    std::string text(const std::string& path) const;
    // Every path held, sorted.
    std::vector<std::string> paths() const;

  private:
    std::map<std::string, Bytes> files_;
};

}  // namespace orvella::testing::support
