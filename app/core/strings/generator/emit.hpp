// Writing a library's generated sources: one .cpp per module holding its constant tables (and
// nothing heavier than them), the header that declares every module's source and backend, and
// the source that defines the backends.
#pragma once

#include <span>
#include <string>

#include "app/core/strings/generator/module.hpp"

namespace orvella::strings::generator {

// One locale's packed table: "<count>;" then per entry "<key bytes>,<text bytes>;<key><text>".
std::string packed_table(const PoFile& file);

// Writes only when the content changed, so an unchanged source is not compiled again. False when
// the file cannot be written.
bool write_if_changed(const std::string& path, const std::string& content);

// The generated sources, each written through write_if_changed.
bool write_module_source(const Module& module, const std::string& path);
bool write_modules_header(std::span<const Module> modules, const std::string& path);
// `modules` holds at least one module.
bool write_modules_source(std::span<const Module> modules, const std::string& path);

}  // namespace orvella::strings::generator
