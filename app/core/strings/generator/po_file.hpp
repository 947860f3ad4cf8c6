// Reading a catalog's gettext PO file: key-based entries (msgid is the key, msgstr the text).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/core/strings/generator/diagnostics.hpp"

namespace orvella::strings::generator {

struct PoEntry {
    std::string key;
    std::string text;
    std::size_t key_line = 0;
    std::size_t text_line = 0;
};

struct PoFile {
    std::string path;
    // The locale tag: the file's name without ".po".
    std::string tag;
    std::vector<PoEntry> entries;
    std::size_t last_line = 0;
};

// The entries of the file at `path`, in file order, without the header entry. Refuses what the
// catalogs do not use (fuzzy entries, contexts, plural msgids), invalid UTF-8, empty texts and
// keys given twice; none when anything was refused.
std::optional<PoFile> read_po_file(const std::string& path, Diagnostics& diagnostics);

bool valid_utf8(std::string_view text);

}  // namespace orvella::strings::generator
