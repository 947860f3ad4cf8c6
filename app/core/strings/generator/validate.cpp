/*
 * Checks loaded modules against the catalog rules and reports each breach at a path and line.
 * validate_module looks at one module alone: whether its locales are allowed, then either its
 * texts against the English table or its plural keys against the locale's categories.
 * validate_across_modules needs all modules at once, since it looks for keys shared between them
 * and compares plural forms with English texts that may lie elsewhere. Sets and maps here hold
 * views and pointers into the modules, which must therefore stay unchanged during a check.
 */
#include "app/core/strings/generator/validate.hpp"

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "app/core/strings/catalog/placeholders.hpp"
#include "app/core/strings/generator/locales.hpp"

namespace orvella::strings::generator {

namespace {

using Names = std::set<std::string_view>;

// A set, so a translation may reorder or repeat placeholders without differing from the English
// text. The search resumes right after each placeholder found.
Names placeholder_names(std::string_view text) {
    Names names;
    for (auto placeholder = catalog::next_placeholder(text, 0); placeholder;
         placeholder = catalog::next_placeholder(text, placeholder->offset + placeholder->length)) {
        names.insert(placeholder->name);
    }
    return names;
}

std::string listed(const Names& names) {
    std::string text = "{";
    for (const std::string_view name : names) {
        // A size above 1 means a name is already in the list. Two names a and b give "{%{a},
        // %{b}}", and no names give "{}".
        text += text.size() > 1 ? ", %{" : "%{";
        text += name;
        text += "}";
    }
    return text + "}";
}

std::string label(const ModuleDeclaration& declaration) {
    return declaration.library + "/" + declaration.name;
}

std::set<std::string_view> keys_of(const PoFile& file) {
    std::set<std::string_view> keys;
    for (const PoEntry& entry : file.entries) {
        keys.insert(entry.key);
    }
    return keys;
}

// Reports each English key that none of `tables` holds, at the line of `file` where the key
// belongs (before the next English key the file holds, or at its end).
void report_missing(const PoFile& english, const PoFile& file,
                    std::span<const PoFile* const> tables, std::string_view what,
                    Diagnostics& diagnostics) {
    // Line numbers come from `file` alone, while `held` joins all tables: a key held only by a
    // shared table is not missing, yet has no line here.
    std::map<std::string_view, std::size_t> lines;
    for (const PoEntry& entry : file.entries) {
        lines.emplace(entry.key, entry.key_line);
    }
    std::set<std::string_view> held;
    for (const PoFile* table : tables) {
        held.merge(keys_of(*table));
    }
    std::size_t next_line = file.last_line;
    std::vector<std::pair<const PoEntry*, std::size_t>> missing;
    for (auto entry = english.entries.rbegin(); entry != english.entries.rend(); ++entry) {
        if (const auto line = lines.find(entry->key); line != lines.end()) {
            next_line = line->second;
        }
        if (!held.contains(entry->key)) {
            missing.emplace_back(&*entry, next_line);
        }
    }
    // The list was filled backwards, so reading it in reverse reports the keys in English order.
    for (auto entry = missing.rbegin(); entry != missing.rend(); ++entry) {
        diagnostics.error(file.path, entry->second,
                          "key " + in_quotes(entry->first->key) + " (" + english.path + ":" +
                              std::to_string(entry->first->key_line) + ") is missing " +
                              std::string(what));
    }
}

// Allows only keys that English has, with the same placeholders, and demands the full key set
// where the table's role is complete. Together these make a complete table's keys equal to the
// English ones.
void validate_texts(const Module& module, Diagnostics& diagnostics) {
    const PoFile* english = module.file("en");
    std::map<std::string_view, const PoEntry*> english_entries;
    if (english != nullptr) {
        for (const PoEntry& entry : english->entries) {
            english_entries.emplace(entry.key, &entry);
        }
    }
    for (const PoFile& file : module.files) {
        if (file.tag == "en") {
            continue;
        }
        // Reported once per file, and its entries are skipped because there is nothing to compare
        // them with.
        if (english == nullptr) {
            diagnostics.error(file.path, 1,
                              "the module has no en.po: English is the source of every key");
            continue;
        }
        for (const PoEntry& entry : file.entries) {
            const auto source = english_entries.find(entry.key);
            if (source == english_entries.end()) {
                diagnostics.error(file.path, entry.key_line,
                                  "key " + in_quotes(entry.key) + " is not in the English table (" +
                                      english->path + ")");
                continue;
            }
            const Names names = placeholder_names(entry.text);
            const Names english_names = placeholder_names(source->second->text);
            if (names != english_names) {
                diagnostics.error(file.path, entry.text_line,
                                  "the placeholders " + listed(names) + " of " +
                                      in_quotes(entry.key) + " differ from the English text's " +
                                      listed(english_names));
            }
        }
        // Partial tables may leave keys out, so only complete ones are tested alone; the split
        // pairs follow below.
        if (table_role(module.declaration.kind, file.tag) == TableRole::complete) {
            const std::array<const PoFile*, 1> tables{&file};
            report_missing(*english, file, tables, "from a table that must be complete",
                           diagnostics);
        }
    }
    if (english == nullptr) {
        return;
    }
    for (const SplitFamily& family : split_families(module.declaration.kind)) {
        const PoFile* shared = module.file(family.shared);
        const PoFile* regional = module.file(family.regional);
        // Each pair is checked on its own: a key missing from pt must be in both pt-BR and pt-PT.
        // The report goes to the regional file.
        if (shared != nullptr && regional != nullptr) {
            const std::array<const PoFile*, 2> tables{shared, regional};
            report_missing(*english, *regional, tables,
                           "from both " + std::string(family.shared) + ".po and this file",
                           diagnostics);
        }
    }
}

void validate_plural_forms(const Module& module, PluralRules& rules, Diagnostics& diagnostics) {
    for (const PoFile& file : module.files) {
        for (const PoEntry& entry : file.entries) {
            const std::size_t dot = entry.key.rfind('.');
            // Without a dot the category must be empty: npos + 1 is 0, so substr would return the
            // whole key, and a key named just "one" would pass.
            const std::string_view category = dot == std::string::npos
                                                  ? std::string_view{}
                                                  : std::string_view(entry.key).substr(dot + 1);
            if (!plural_category(category)) {
                diagnostics.error(file.path, entry.key_line,
                                  "plural key " + in_quotes(entry.key) +
                                      " does not end in .zero, .one, .two, .few, .many or .other");
            } else if (!rules.produces(file.tag, category)) {
                diagnostics.error(file.path, entry.key_line,
                                  "the plural rules of " + file.tag +
                                      " never give the category \"" + std::string(category) +
                                      "\" (" + in_quotes(entry.key) + ")");
            }
        }
    }
}

}  // namespace

// An absent role does not end the check, so the contents of such a file are examined too.
// Placeholders of plural forms are left to validate_across_modules, because their English text may
// be in another module.
void validate_module(const Module& module, PluralRules& rules, Diagnostics& diagnostics) {
    for (const PoFile& file : module.files) {
        if (table_role(module.declaration.kind, file.tag) == TableRole::absent) {
            diagnostics.error(file.path, 1,
                              "module " + label(module.declaration) +
                                  " has no table for the locale " + in_quotes(file.tag));
        }
    }
    if (module.plural()) {
        validate_plural_forms(module, rules, diagnostics);
    } else {
        validate_texts(module, diagnostics);
    }
}

void validate_across_modules(std::span<const Module> modules, PluralRules& rules,
                             Diagnostics& diagnostics) {
    struct Place {
        const Module* module;
        const PoFile* file;
        const PoEntry* entry;
    };
    // The first pass must finish before the plural check below, since a plural module may come
    // before the module that holds its plain keys.
    std::map<std::string_view, Place> first_places;
    std::map<std::string_view, const PoEntry*> english_texts;
    for (const Module& module : modules) {
        for (const PoFile& file : module.files) {
            for (const PoEntry& entry : file.entries) {
                // try_emplace keeps the first place and returns it for later finds. The same key
                // in another locale file of the same module is expected, so only a different
                // module counts as a clash.
                const auto [place, added] =
                    first_places.try_emplace(entry.key, Place{&module, &file, &entry});
                if (!added && place->second.module != &module) {
                    diagnostics.error(file.path, entry.key_line,
                                      "key " + in_quotes(entry.key) + " is also in module " +
                                          label(place->second.module->declaration) + " (" +
                                          place->second.file->path + ":" +
                                          std::to_string(place->second.entry->key_line) + ")");
                }
                if (!module.plural() && file.tag == "en") {
                    english_texts.emplace(entry.key, &entry);
                }
            }
        }
    }
    for (const Module& module : modules) {
        if (!module.plural()) {
            continue;
        }
        for (const PoFile& file : module.files) {
            for (const PoEntry& entry : file.entries) {
                const std::size_t dot = entry.key.rfind('.');
                // Skipped without a message, since validate_plural_forms reports a key without a
                // category.
                if (dot == std::string::npos) {
                    continue;
                }
                // "files.count.few" splits at the last dot into the plain key "files.count" and
                // the category "few".
                const std::string_view plain = std::string_view(entry.key).substr(0, dot);
                const std::string_view category = std::string_view(entry.key).substr(dot + 1);
                const auto source = english_texts.find(plain);
                if (source == english_texts.end()) {
                    diagnostics.error(file.path, entry.key_line,
                                      "the plain key " + in_quotes(plain) + " of " +
                                          in_quotes(entry.key) + " is in no English table");
                    continue;
                }
                const Names names = placeholder_names(entry.text);
                const Names plain_names = placeholder_names(source->second->text);
                bool subset = true;
                for (const std::string_view name : names) {
                    subset = subset && plain_names.contains(name);
                }
                // A form may never add a placeholder, and may drop one only if its category covers
                // a single count. If the plain text uses %{count}, the English ".one" form may say
                // "One file", but the Russian one also serves 21 and 31 and must keep the number.
                if (!subset || (names != plain_names && !rules.single_count(file.tag, category))) {
                    diagnostics.error(file.path, entry.text_line,
                                      "the placeholders " + listed(names) + " of " +
                                          in_quotes(entry.key) +
                                          " differ from the English text's " + listed(plain_names));
                }
            }
        }
    }
}

}  // namespace orvella::strings::generator
