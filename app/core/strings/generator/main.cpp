// orvella_catalog_generator: turns the catalogs' PO files into the core's constant tables.
//
//   generate <library> <library folder> <output folder> [--summary=<text>]
//            [--operations=translate[,translate_with]] <module>=<kind>...
//       validates each module and writes <output folder>/<module>.cpp, modules.hpp and
//       modules.cpp, and the library's lookups catalog.hpp and catalog.cpp
//   check <stamp file> (<library> <library folder> <module>=<kind>... --)...
//       the checks across every module of every library; touches the stamp when they pass
//
// Kinds: texts, intent, plural, plural-pairs. A refusal prints "path:line: message" and the exit
// status is 1; a wrong command line exits with 2.
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/strings/generator/diagnostics.hpp"
#include "app/core/strings/generator/emit.hpp"
#include "app/core/strings/generator/facade.hpp"
#include "app/core/strings/generator/module.hpp"
#include "app/core/strings/generator/plural_rules.hpp"
#include "app/core/strings/generator/validate.hpp"

namespace orvella::strings::generator {
namespace {

int usage() {
    std::cerr << "usage: orvella_catalog_generator generate <library> <library folder> <output "
                 "folder> [--summary=<text>] [--operations=translate[,translate_with]] "
                 "<module>=<kind>...\n"
                 "       orvella_catalog_generator check <stamp> (<library> <library folder> "
                 "<module>=<kind>... --)...\n";
    return 2;
}

// Appends to `modules`, so check can call it once per library and gather them all. False means a
// malformed declaration only. A module with a refused PO file is left out and the result is still
// true, so the caller must also ask diagnostics.failed() before it relies on `modules`.
bool read_modules(const std::string& library, const std::string& folder,
                  const std::vector<std::string_view>& arguments, std::vector<Module>& modules,
                  Diagnostics& diagnostics) {
    for (const std::string_view argument : arguments) {
        const auto declaration = parse_module_declaration(library, folder, argument);
        if (!declaration) {
            std::cerr << "orvella_catalog_generator: not a <module>=<kind>: " << argument << '\n';
            return false;
        }
        if (auto module = read_module(*declaration, diagnostics)) {
            modules.push_back(std::move(*module));
        }
    }
    return true;
}

// Works in strict stages: parse the command line, read the modules, validate them, then write.
// Wrong arguments end in usage() with status 2, refused catalogs and failed writes in status 1.
int generate(const std::vector<std::string_view>& arguments) {
    if (arguments.size() < 4) {
        return usage();
    }
    const std::string library(arguments[0]);
    const std::string folder(arguments[1]);
    const std::string output(arguments[2]);
    Facade facade;
    std::vector<std::string_view> declarations;
    // Options and module declarations may be mixed in any order after the three fixed arguments.
    // An option given twice keeps its last value.
    for (std::size_t at = 3; at < arguments.size(); ++at) {
        const std::string_view argument = arguments[at];
        if (argument.starts_with("--summary=")) {
            // 10 is the length of "--summary=", and 13 below that of "--operations=", so a longer
            // or shorter option name needs a new offset.
            facade.summary = argument.substr(10);
        } else if (argument.starts_with("--operations=")) {
            const auto operations = parse_operations(argument.substr(13));
            if (!operations) {
                return usage();
            }
            // Only the two flags are copied. Assigning the whole parsed Facade would wipe a
            // summary read from an earlier argument.
            facade.translate = operations->translate;
            facade.translate_with = operations->translate_with;
        } else {
            declarations.push_back(argument);
        }
    }
    // The writers need at least one module, and options alone can satisfy the count of four above.
    if (declarations.empty()) {
        return usage();
    }
    Diagnostics diagnostics;
    std::vector<Module> modules;
    if (!read_modules(library, folder, declarations, modules, diagnostics)) {
        return usage();
    }
    // One instance serves every module, so the samples of a locale are counted once per run.
    PluralRules rules;
    for (const Module& module : modules) {
        validate_module(module, rules, diagnostics);
    }
    // Nothing has been written up to here, so a refused catalog leaves the earlier output as it
    // was.
    if (diagnostics.failed()) {
        return 1;
    }
    bool written = write_modules_header(modules, output + "/modules.hpp") &&
                   write_modules_source(modules, output + "/modules.cpp") &&
                   write_catalog_header(modules, facade, output + "/catalog.hpp") &&
                   write_catalog_source(modules, facade, output + "/catalog.cpp");
    for (const Module& module : modules) {
        // The call stands before `&& written` on purpose: the other way round, one failure would
        // skip the remaining modules. The chain above does stop at its first failure.
        written =
            write_module_source(module, output + "/" + module.declaration.name + ".cpp") && written;
    }
    if (!written) {
        std::cerr << "orvella_catalog_generator: cannot write to " << output << '\n';
        return 1;
    }
    return 0;
}

int check(const std::vector<std::string_view>& arguments) {
    if (arguments.empty()) {
        return usage();
    }
    Diagnostics diagnostics;
    std::vector<Module> modules;
    std::vector<std::string_view> group;
    // Index 0 is the stamp file. The loop runs one step past the end so that the end closes the
    // last group just as "--" does; the bounds test comes first to keep the index valid. For
    // "stamp a fa x=texts -- b fb y=plural" the groups are {a, fa, x=texts} and {b, fb, y=plural}.
    for (std::size_t at = 1; at <= arguments.size(); ++at) {
        if (at < arguments.size() && arguments[at] != "--") {
            group.push_back(arguments[at]);
            continue;
        }
        // A closing "--" at the very end, or two in a row, leaves an empty group, which is no
        // error.
        if (group.empty()) {
            continue;
        }
        if (group.size() < 2) {
            return usage();
        }
        const std::vector<std::string_view> declarations(group.begin() + 2, group.end());
        if (!read_modules(std::string(group[0]), std::string(group[1]), declarations, modules,
                          diagnostics)) {
            return usage();
        }
        group.clear();
    }
    PluralRules rules;
    // Runs after all groups are read, because a key may clash with one in another library.
    validate_across_modules(modules, rules, diagnostics);
    if (diagnostics.failed()) {
        return 1;
    }
    // The stamp is opened only after the checks pass, so a failed check leaves its time unchanged.
    std::ofstream stamp{std::string(arguments[0]), std::ios::trunc};
    stamp << "checked\n";
    return stamp ? 0 : 1;
}

}  // namespace
}  // namespace orvella::strings::generator

int main(int argc, char** argv) {
    namespace generator = orvella::strings::generator;
    // Views into argv, whose strings live as long as the program, so they can be passed on without
    // copies.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        return generator::usage();
    }
    const std::vector<std::string_view> rest(arguments.begin() + 1, arguments.end());
    if (arguments[0] == "generate") {
        return generator::generate(rest);
    }
    if (arguments[0] == "check") {
        return generator::check(rest);
    }
    return generator::usage();
}
