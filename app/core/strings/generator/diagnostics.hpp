// Refusals of the catalog generator, printed as "path:line: message" so the build names the place.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvella::strings::generator {

class Diagnostics {
  public:
    void error(std::string_view path, std::size_t line, std::string_view message);
    bool failed() const { return errors_ > 0; }

  private:
    std::size_t errors_ = 0;
};

// A text quoted for a message, with its control characters escaped.
std::string in_quotes(std::string_view text);

}  // namespace orvella::strings::generator
