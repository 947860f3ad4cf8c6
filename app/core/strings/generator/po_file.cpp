/*
 * Reads one PO file line by line into entries and reports each refusal with its line number.
 * read_po_file feeds numbered lines to a PoReader, which keeps one open entry: msgid starts it,
 * msgstr and quoted lines extend it, and the next msgid or the end of the file closes it. An entry
 * is checked and stored only on closing, so finish has to follow the last line. A refusal does not
 * stop the reading, but it makes the whole result empty.
 */
#include "app/core/strings/generator/po_file.hpp"

#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>

namespace orvella::strings::generator {

namespace {

enum class Field { none, key, text };

// Holds references to the PoFile and the diagnostics, so both must outlive it, and the file's path
// must be set before the first line because fail reports it.
class PoReader {
  public:
    PoReader(PoFile& file, Diagnostics& diagnostics) : file_(file), diagnostics_(diagnostics) {}

    void line(std::size_t number, std::string_view text) {
        if (text.ends_with('\r')) {
            text.remove_suffix(1);
        }
        if (!valid_utf8(text) || text.find('\0') != std::string_view::npos) {
            fail(number, "invalid UTF-8");
            return;
        }
        // For a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves
        // an empty view. Leading blanks stay, so an indented line is refused as no PO line.
        const std::string_view trimmed = text.substr(0, text.find_last_not_of(" \t") + 1);
        if (trimmed.empty()) {
            return;
        }
        // Has to precede the comment test, which would otherwise skip the fuzzy flag as an
        // ordinary comment.
        if (trimmed.starts_with("#,") && trimmed.find("fuzzy") != std::string_view::npos) {
            fail(number, "fuzzy entry: only reviewed texts belong in a catalog");
        } else if (trimmed.starts_with('#')) {
            return;
        } else if (trimmed.starts_with("msgid ")) {
            // Close the previous entry before entry_ is reset, or it would be lost. The space in
            // "msgid " keeps msgid_plural out of this branch.
            finish_entry();
            entry_ = PoEntry{};
            entry_.key_line = number;
            field_ = Field::key;
            append(number, trimmed.substr(6));
        } else if (trimmed.starts_with("msgstr ")) {
            // Also catches a second msgstr in one entry, since the field is then already text.
            if (field_ != Field::key) {
                fail(number, "msgstr without msgid");
            }
            entry_.text_line = number;
            field_ = Field::text;
            append(number, trimmed.substr(7));
        } else if (trimmed.starts_with('"')) {
            if (field_ == Field::none) {
                fail(number, "text outside an entry");
            }
            // A continuation line extends the field opened last, so a key or a text may span
            // several lines.
            append(number, trimmed);
        } else if (trimmed.starts_with("msgctxt") || trimmed.starts_with("msgid_plural") ||
                   trimmed.starts_with("msgstr[")) {
            fail(number,
                 "contexts and msgid_plural are not used: plural forms are keys of the "
                 "plural module");
        } else {
            fail(number, "not a PO line");
        }
    }

    void finish(std::size_t last_line) {
        finish_entry();
        file_.last_line = last_line;
    }

    bool failed() const { return failed_; }

  private:
    void fail(std::size_t line, std::string_view message) {
        failed_ = true;
        diagnostics_.error(file_.path, line, message);
    }

    // One quoted string with the escapes \" \\ \n \t.
    void append(std::size_t number, std::string_view quoted_text) {
        // The size test matters for a lone quotation mark, which both starts and ends with one.
        if (quoted_text.size() < 2 || !quoted_text.starts_with('"') ||
            !quoted_text.ends_with('"')) {
            fail(number, "expected one quoted string");
            return;
        }
        std::string& target = field_ == Field::key ? entry_.key : entry_.text;
        const std::string_view inner = quoted_text.substr(1, quoted_text.size() - 2);
        // Works on single bytes; this is sound for UTF-8 because bytes of multi-byte characters
        // are 0x80 or above and never equal a quotation mark or backslash.
        for (std::size_t at = 0; at < inner.size(); ++at) {
            const char byte = inner[at];
            if (byte == '"') {
                fail(number, "unescaped quotation mark");
                return;
            }
            if (byte != '\\') {
                target += byte;
                continue;
            }
            // Steps onto the escaped byte, so \" is not taken for an unescaped mark. A backslash
            // at the very end gives '\0' and is refused as an unknown escape.
            const char escaped = ++at < inner.size() ? inner[at] : '\0';
            switch (escaped) {
                case '"':
                case '\\':
                    target += escaped;
                    break;
                case 'n':
                    target += '\n';
                    break;
                case 't':
                    target += '\t';
                    break;
                default:
                    fail(number, "unknown escape (use \\\" \\\\ \\n \\t)");
                    return;
            }
        }
    }

    void finish_entry() {
        if (field_ == Field::none) {
            return;
        }
        field_ = Field::none;
        // Lines count from 1 and a new entry starts with 0, so 0 means that no msgstr was met.
        if (entry_.text_line == 0) {
            fail(entry_.key_line, "msgid without msgstr");
            return;
        }
        if (entry_.key.empty()) {
            // An empty msgid is accepted only as the first entry, the PO header, which is checked
            // but not stored.
            if (seen_entry_) {
                fail(entry_.key_line, "empty key (only the header entry has an empty msgid)");
            }
            seen_entry_ = true;
            return;
        }
        seen_entry_ = true;
        if (entry_.text.empty()) {
            fail(entry_.text_line, "empty text for key " + in_quotes(entry_.key));
            return;
        }
        // The set keeps its own copy of the key, so moving entry_ into the list below does not
        // disturb it.
        if (!keys_.insert(entry_.key).second) {
            fail(entry_.key_line, "key " + in_quotes(entry_.key) + " is given twice");
            return;
        }
        file_.entries.push_back(std::move(entry_));
    }

    PoFile& file_;
    Diagnostics& diagnostics_;
    PoEntry entry_;
    Field field_ = Field::none;
    bool seen_entry_ = false;
    bool failed_ = false;
    std::set<std::string, std::less<>> keys_;
};

}  // namespace

// Decodes each sequence and checks its value as well as its shape. E2 82 AC gives 0x2, then 0x82,
// then 0x20AC, which is valid.
bool valid_utf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        char32_t minimum = 0;
        char32_t code = 0;
        if (lead < 0x80U) {
            ++at;
            continue;
        }
        // C0 and C1 could only begin overlong forms, and leads from F5 up would exceed 0x10FFFF,
        // so none of them has a branch.
        if (lead >= 0xC2U && lead < 0xE0U) {
            length = 2;
            minimum = 0x80;
            code = lead & 0x1FU;
        } else if (lead >= 0xE0U && lead < 0xF0U) {
            length = 3;
            minimum = 0x800;
            code = lead & 0x0FU;
        } else if (lead >= 0xF0U && lead < 0xF5U) {
            length = 4;
            minimum = 0x10000;
            code = lead & 0x07U;
        } else {
            return false;
        }
        if (text.size() - at < length) {
            return false;
        }
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[at + next]);
            if ((byte & 0xC0U) != 0x80U) {
                return false;
            }
            code = (code << 6U) | (byte & 0x3FU);
        }
        // Refuses overlong forms, such as E0 80 80 with value 0 below 0x800, and surrogates, such
        // as ED A0 80 with value 0xD800.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        at += length;
    }
    return true;
}

std::optional<PoFile> read_po_file(const std::string& path, Diagnostics& diagnostics) {
    PoFile file;
    file.path = path;
    // The tag is the file name without its last extension: "menu/pt-BR.po" gives "pt-BR".
    file.tag = std::filesystem::path(path).stem().string();
    // Binary mode hands the bytes over unchanged; the reader strips a '\r' itself.
    std::ifstream input(path, std::ios::binary);
    if (!input) {
        diagnostics.error(path, 0, "cannot read the file");
        return std::nullopt;
    }
    PoReader reader(file, diagnostics);
    std::string text;
    std::size_t number = 0;
    while (std::getline(input, text)) {
        reader.line(++number, text);
    }
    reader.finish(number);
    if (reader.failed()) {
        return std::nullopt;
    }
    return file;
}

}  // namespace orvella::strings::generator
