// Putting a stored locale back into the packed form its table is read from.
#pragma once

#include <string>

#include "app/core/strings/catalog/source.hpp"

namespace orvella::strings::catalog {

// Writes the packed table of `locale` (`locale.packed_size` bytes) to `out`. The data is
// generated with the build and trusted: a key index or text length that runs past the stored
// data, or a result of another size, is a defect of the build and a core panic.
void write_packed(const ModuleSource& module, const KeyedLocale& locale, char* out);

// The packed table of `locale` as a text of its own.
std::string packed_table(const ModuleSource& module, const KeyedLocale& locale);

}  // namespace orvella::strings::catalog
