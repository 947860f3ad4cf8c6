// A catalog module as the generator sees it: its place, its kind and its PO files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/strings/generator/diagnostics.hpp"
#include "app/core/strings/generator/po_file.hpp"

namespace orvella::strings::generator {

enum class ModuleKind {
    // Texts, with Portuguese and Chinese split into a shared and regional tables.
    texts,
    // Texts with complete "pt-BR", "pt-PT", "zh" and "zh-Hant" tables instead.
    intent,
    // Plural category forms, stored packed.
    plural,
    // Plural category forms, stored as (key, text) pairs.
    plural_pairs,
};

struct ModuleDeclaration {
    std::string library;
    std::string name;
    ModuleKind kind = ModuleKind::texts;
    // The folder holding the module's "<locale tag>.po" files.
    std::string folder;
};

struct Module {
    ModuleDeclaration declaration;
    // Sorted by tag.
    std::vector<PoFile> files;

    const PoFile* file(std::string_view tag) const;
    bool plural() const {
        return declaration.kind == ModuleKind::plural ||
               declaration.kind == ModuleKind::plural_pairs;
    }
};

// "<module>=<kind>" of a library whose folder is `library_folder`; kinds: texts, intent, plural,
// plural-pairs.
std::optional<ModuleDeclaration> parse_module_declaration(const std::string& library,
                                                          const std::string& library_folder,
                                                          std::string_view argument);

// Reads every PO file of the module; none when one of them was refused. A missing folder is a
// module without tables.
std::optional<Module> read_module(const ModuleDeclaration& declaration, Diagnostics& diagnostics);

}  // namespace orvella::strings::generator
