// Writing a library's lookup operations (catalog.hpp and catalog.cpp) from its module list, so
// every library's operations have one shape.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/core/strings/generator/module.hpp"

namespace orvella::strings::generator {

struct Facade {
    // What the library's texts are about, for the header's first comment.
    std::string summary;
    // `catalog::translate`, and `catalog::translate_with` for texts with placeholders, besides
    // `catalog::try_translate`, which every library has. `catalog::plural_pattern` and
    // `plural::pattern` come with the plural modules.
    bool translate = false;
    bool translate_with = false;
};

// "translate" or "translate,translate_with" (translate_with needs translate); none for anything
// else.
std::optional<Facade> parse_operations(std::string_view list);

// `modules` holds at least one module.
bool write_catalog_header(std::span<const Module> modules, const Facade& facade,
                          const std::string& path);
bool write_catalog_source(std::span<const Module> modules, const Facade& facade,
                          const std::string& path);

}  // namespace orvella::strings::generator
