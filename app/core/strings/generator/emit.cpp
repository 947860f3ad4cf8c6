/*
 * Generates the C++ sources that hold a library's catalog modules. write_module_source wraps one
 * module's data, laid out by emit_keyed or emit_pairs according to its kind, in a source()
 * function. write_modules_header declares source() and backend() for the given modules, and
 * write_modules_source defines the backends on top of source(). Each of the three composes its
 * output in memory and leaves the disk to write_if_changed.
 */
#include "app/core/strings/generator/emit.hpp"

#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace orvella::strings::generator {

namespace {

// A threshold, not a hard limit: the width is tested before a byte is added, so an escape begun at
// 95 ends at 99.
constexpr std::size_t line_width = 96;

bool continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

// `bytes` as adjacent C++ string literals of about one line each. Printable ASCII and UTF-8
// sequences stay readable, everything else becomes a three-digit octal escape (which no
// following digit can extend); lines break only between characters.
std::string literal(std::string_view bytes, bool binary) {
    std::string out = "    \"";
    std::size_t width = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const char byte = bytes[at];
        const auto value = static_cast<unsigned char>(byte);
        // In text, a continuation byte puts the break off until the character is complete. Binary
        // data has no characters, so it may break at any byte.
        if (width >= line_width && (binary || !continuation(byte))) {
            out += "\"\n    \"";
            width = 0;
        }
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += byte;
            width += 2;
        } else if ((value >= 0x20U && value < 0x7FU && byte != '?') ||
                   (!binary && value >= 0x80U)) {
            // A question mark takes the octal branch instead and becomes \077, so two in a row
            // cannot start a trigraph.
            out += byte;
            ++width;
        } else {
            // The three digits hold two, three and three bits: 0xAC becomes \254. The closing zero
            // lets the array be appended as a C string.
            const char octal[] = {'\\', static_cast<char>('0' + ((value >> 6U) & 7U)),
                                  static_cast<char>('0' + ((value >> 3U) & 7U)),
                                  static_cast<char>('0' + (value & 7U)), '\0'};
            out += octal;
            width += 4;
        }
    }
    return out + "\"";
}

std::string namespace_of(const ModuleDeclaration& declaration) {
    return "orvella::" + declaration.library + "::" + declaration.name;
}

// Writes the unsigned LEB128 form that the stored entries use. The value is shifted before the
// test, so the high bit is set just when more bytes follow: 300 gives AC 02. Zero still takes one
// byte, because the loop body runs before its condition.
void append_number(std::string& out, std::size_t value) {
    do {
        const auto low = static_cast<unsigned char>(value & 0x7FU);
        value >>= 7U;
        out += static_cast<char>(value == 0 ? low : low | 0x80U);
    } while (value != 0);
}

// One locale's table as it is stored: the key indexes and text lengths, and the texts.
struct StoredTable {
    std::string entries;
    std::string texts;
};

// The module's keys once, in the order they first appear, and per distinct table one pair of
// literals (each well under the 64 KiB that every compiler must accept in a string literal);
// locales with identical tables name the same literals.
void emit_keyed(const Module& module, std::ostream& out) {
    // C++ has no arrays of length zero, so a module without files gets an empty source and no
    // arrays.
    if (module.files.empty()) {
        out << "constexpr strings::catalog::ModuleSource module_source{};\n";
        return;
    }
    std::map<std::string, std::size_t> key_indexes;
    std::string keys;
    std::string key_ends;
    // Keyed by the table's whole content, so a second locale with equal entries and texts finds
    // the number of the first.
    std::map<std::pair<std::string, std::string>, std::size_t> tables;
    std::ostringstream locales;
    for (const PoFile& file : module.files) {
        StoredTable table;
        for (const PoEntry& entry : file.entries) {
            // The size is read before the insertion, so a new key gets the next free index,
            // starting at 0. A known key keeps its index, whichever file brought it first.
            const auto [key, added] = key_indexes.try_emplace(entry.key, key_indexes.size());
            if (added) {
                // The key is appended before its end is recorded: "ab" and then "cde" give the
                // ends 2 and 5.
                keys += entry.key;
                // Sixteen to a line.
                key_ends += (key_indexes.size() % 16 == 1 ? "\n    " : " ") +
                            std::to_string(keys.size()) + ",";
            }
            // The index must come before the length, the order in which write_packed reads them
            // back. The length counts bytes, not characters.
            append_number(table.entries, key->second);
            append_number(table.entries, entry.text.size());
            table.texts += entry.text;
        }
        const auto [stored, added] =
            tables.try_emplace({table.entries, table.texts}, tables.size());
        const std::string name = "table_" + std::to_string(stored->second);
        if (added) {
            // A table's literals go straight to out, while the rows naming them wait in locales,
            // because the rows form one array that must follow the tables it refers to.
            out << "constexpr char " << name << "_entries[] =\n"
                << literal(table.entries, true) << ";\n"
                << "constexpr char " << name << "_texts[] =\n"
                << literal(table.texts, false) << ";\n";
        }
        // sizeof less 1 leaves out the literal's closing zero. A length found by searching for a
        // zero would stop too early, since index 0 is stored as a zero byte. The last number is
        // the size write_packed must fill exactly, taken from the packed form itself.
        locales << "    {\"" << file.tag << "\", {" << name << "_entries, sizeof " << name
                << "_entries - 1}, {" << name << "_texts, sizeof " << name << "_texts - 1}, "
                << file.entries.size() << ", " << packed_table(file).size() << "},\n";
    }
    // The keys come after the loop because any file may still add some.
    out << "constexpr char keys[] =\n"
        << literal(keys, false) << ";\n"
        << "constexpr std::uint32_t key_ends[] = {" << key_ends << "\n};\n"
        << "constexpr strings::catalog::KeyedLocale keyed_locales[] = {\n"
        << locales.str() << "};\n"
        << "constexpr strings::catalog::ModuleSource module_source{{keys, sizeof keys - 1}, "
           "key_ends, keyed_locales, {}};\n";
}

// Writes one pairs array per file, with keys spelled out in full, then a list that ties each tag
// to its array by the file's position.
void emit_pairs(const Module& module, std::ostream& out) {
    for (std::size_t index = 0; index < module.files.size(); ++index) {
        out << "constexpr strings::catalog::Pair pairs_" << index << "[] = {\n";
        for (const PoEntry& entry : module.files[index].entries) {
            // literal starts with four spaces of indentation; dropping them puts the key right
            // after the brace.
            out << "    {" << literal(entry.key, false).substr(4) << ",\n    "
                << literal(entry.text, false) << "},\n";
        }
        out << "};\n";
    }
    // Without files the list would be an empty array, so it is left out and the source below gets
    // "{}" in its place.
    if (!module.files.empty()) {
        out << "constexpr strings::catalog::PairLocale pair_locales[] = {\n";
        for (std::size_t index = 0; index < module.files.size(); ++index) {
            out << "    {\"" << module.files[index].tag << "\", pairs_" << index << "},\n";
        }
        out << "};\n";
    }
    out << "constexpr strings::catalog::ModuleSource module_source{{}, {}, {}, "
        << (module.files.empty() ? "{}" : "pair_locales") << "};\n";
}

}  // namespace

// Builds the form that unpack_translations reads. One entry with the key "ok" and the text "Yes"
// gives "1;2,3;okYes". Lengths precede the bytes, so keys and texts may themselves contain commas,
// semicolons or digits.
std::string packed_table(const PoFile& file) {
    std::string table = std::to_string(file.entries.size()) + ";";
    for (const PoEntry& entry : file.entries) {
        table += std::to_string(entry.key.size()) + "," + std::to_string(entry.text.size()) + ";";
        table += entry.key;
        table += entry.text;
    }
    return table;
}

// Equal content leaves the file and its modification time alone, so a build that compares times
// does not recompile what depends on it.
bool write_if_changed(const std::string& path, const std::string& content) {
    {
        // The inner block closes this stream before the same path is opened for writing. Both
        // streams are binary, so the comparison sees the bytes as they were written.
        std::ifstream existing(path, std::ios::binary);
        if (existing) {
            std::ostringstream old;
            old << existing.rdbuf();
            if (old.str() == content) {
                return true;
            }
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // Flushing first brings a failed write into the result; a file that could not be opened gives
    // false as well.
    return static_cast<bool>(out.flush());
}

bool write_module_source(const Module& module, const std::string& path) {
    std::ostringstream out;
    out << "// Generated from " << module.declaration.library << "/" << module.declaration.name
        << "/*.po by orvella_catalog_generator; edit the PO files instead.\n"
        << "#include \"app/core/strings/" << module.declaration.library << "/modules.hpp\"\n\n"
        << "#include <cstdint>\n\n"
        << "#include \"app/core/strings/catalog/source.hpp\"\n\n"
        << "namespace " << namespace_of(module.declaration) << " {\n\nnamespace {\n\n";
    if (module.declaration.kind == ModuleKind::plural_pairs) {
        emit_pairs(module, out);
    } else {
        emit_keyed(module, out);
    }
    // source() stands outside the unnamed namespace, so other sources can link to it while the
    // data behind it stays local to the generated file.
    out << "\n}  // namespace\n\n"
        << "const strings::catalog::ModuleSource& source() { return module_source; }\n\n"
        << "}  // namespace " << namespace_of(module.declaration) << "\n";
    return write_if_changed(path, out.str());
}

// Forward declarations are enough for functions that return references, so the generated header
// includes nothing.
bool write_modules_header(std::span<const Module> modules, const std::string& path) {
    std::ostringstream out;
    out << "// Generated by orvella_catalog_generator: the catalog modules of this library.\n"
        << "#pragma once\n\n"
        << "namespace orvella::strings::catalog {\n"
        << "class Backend;\n"
        << "struct ModuleSource;\n"
        << "}  // namespace orvella::strings::catalog\n";
    for (const Module& module : modules) {
        out << "\nnamespace " << namespace_of(module.declaration) << " {\n"
            << "// The module's constant data.\n"
            << "const strings::catalog::ModuleSource& source();\n"
            << "// Its tables, built on the first lookup.\n"
            << "const strings::catalog::Backend& backend();\n"
            << "}  // namespace " << namespace_of(module.declaration) << "\n";
    }
    return write_if_changed(path, out.str());
}

// Needs at least one module, since the library's name for the include is taken from the first.
bool write_modules_source(std::span<const Module> modules, const std::string& path) {
    std::ostringstream out;
    out << "// Generated by orvella_catalog_generator: the backends of this library's modules.\n"
        << "#include \"app/core/strings/" << modules.front().declaration.library
        << "/modules.hpp\"\n"
        << "#include \"app/core/strings/catalog/backend.hpp\"\n";
    // The emitted backend() builds its instance in a local static, which C++ initializes once even
    // when several threads make the first call together.
    for (const Module& module : modules) {
        out << "\nnamespace " << namespace_of(module.declaration) << " {\n\n"
            << "const strings::catalog::Backend& backend() {\n"
            << "    // Never freed: lookups may run on any thread until the process ends.\n"
            << "    static const auto* const instance = new strings::catalog::Backend(source());\n"
            << "    return *instance;\n}\n\n"
            << "}  // namespace " << namespace_of(module.declaration) << "\n";
    }
    return write_if_changed(path, out.str());
}

}  // namespace orvella::strings::generator
