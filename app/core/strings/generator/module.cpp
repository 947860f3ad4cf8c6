/*
 * Turns a "<name>=<kind>" argument into a declaration and then loads that module's PO files from
 * its folder. The declaration step only splits and looks up text; the disk is first touched in
 * read_module. Validation later finds single tables through Module::file.
 */
#include "app/core/strings/generator/module.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

namespace orvella::strings::generator {

namespace {

constexpr std::array<std::pair<std::string_view, ModuleKind>, 4> kind_names{{
    {"texts", ModuleKind::texts},
    {"intent", ModuleKind::intent},
    {"plural", ModuleKind::plural},
    {"plural-pairs", ModuleKind::plural_pairs},
}};

}  // namespace

// A linear search; null when the module has no table for the tag. The pointer leads into `files`
// and is invalid once that vector changes.
const PoFile* Module::file(std::string_view tag) const {
    const auto found =
        std::find_if(files.begin(), files.end(), [&](const PoFile& po) { return po.tag == tag; });
    return found == files.end() ? nullptr : &*found;
}

std::optional<ModuleDeclaration> parse_module_declaration(const std::string& library,
                                                          const std::string& library_folder,
                                                          std::string_view argument) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    // Splits at the first '=', so "menu=texts" gives the name "menu" and the kind "texts", while
    // "menu=a=texts" is refused because "a=texts" is no kind.
    const std::string_view kind = argument.substr(equals + 1);
    const auto named = std::find_if(kind_names.begin(), kind_names.end(),
                                    [&](const auto& entry) { return entry.first == kind; });
    if (named == kind_names.end()) {
        return std::nullopt;
    }
    ModuleDeclaration declaration;
    declaration.library = library;
    declaration.name = std::string(argument.substr(0, equals));
    declaration.kind = named->second;
    declaration.folder = library_folder + "/" + declaration.name;
    return declaration;
}

std::optional<Module> read_module(const ModuleDeclaration& declaration, Diagnostics& diagnostics) {
    Module module;
    module.declaration = declaration;
    std::error_code error;
    std::vector<std::string> paths;
    // With the error code, a folder that cannot be opened yields an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(declaration.folder, error)) {
        if (entry.path().extension() == ".po") {
            paths.push_back(entry.path().string());
        }
    }
    // Directory order is unspecified; sorting keeps the messages and the order of `files` the same
    // from run to run.
    std::sort(paths.begin(), paths.end());
    bool refused = false;
    for (const std::string& path : paths) {
        if (auto file = read_po_file(path, diagnostics)) {
            module.files.push_back(std::move(*file));
        } else {
            // Reading goes on after a refusal, so one run reports the errors of all the module's
            // files.
            refused = true;
        }
    }
    if (refused) {
        return std::nullopt;
    }
    return module;
}

}  // namespace orvella::strings::generator
