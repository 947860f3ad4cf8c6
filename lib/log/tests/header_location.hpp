// A location taken inside a header, which the build reaches through its virtual include folder
// rather than where the file lives.
#pragma once

#include "lib/log/source_location.hpp"

namespace orvella::log::testing {

inline SourceLocation location_in_header() {
    return SourceLocation::current();
}

}  // namespace orvella::log::testing
