// Reading one locale's packed table: "<count>;" then per entry "<key bytes>,<text bytes>;" and
// the key's bytes directly followed by the text's.
#pragma once

#include <string_view>

#include "app/core/strings/catalog/table.hpp"

namespace orvella::strings::catalog {

// The table of `packed`, its keys and texts viewing into it. The data is generated with the
// build and trusted: a count or length that runs past the end, or a key or text that ends inside
// a UTF-8 character, is a defect of the build and a core panic.
Table unpack_translations(std::string_view packed);

}  // namespace orvella::strings::catalog
