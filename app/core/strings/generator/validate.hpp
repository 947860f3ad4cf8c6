// The generator's refusals: what a module's tables must hold, alone and beside all the others.
#pragma once

#include <span>

#include "app/core/strings/generator/diagnostics.hpp"
#include "app/core/strings/generator/module.hpp"
#include "app/core/strings/generator/plural_rules.hpp"

namespace orvella::strings::generator {

// One module: locale tags it may carry, keys the English table lacks, placeholder sets that
// differ from the English text's, keys missing from a table that must be complete (a split
// family counting both its tables), and plural forms of categories the language never gives.
void validate_module(const Module& module, PluralRules& rules, Diagnostics& diagnostics);

// All modules of all libraries: no key in two modules, and every plural form belongs to a plain
// key of some English table and keeps its placeholders (leaving one out only for a category that
// holds a single count).
void validate_across_modules(std::span<const Module> modules, PluralRules& rules,
                             Diagnostics& diagnostics);

}  // namespace orvella::strings::generator
