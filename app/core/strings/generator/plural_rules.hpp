// Which CLDR cardinal categories a locale's rules give to whole counts, read through the same
// selection (and the same rules aliases) the core uses at run time.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace orvella::strings::generator {

bool plural_category(std::string_view text);

class PluralRules {
  public:
    // Whether some count falls into `category` under the rules of `tag`.
    bool produces(std::string_view tag, std::string_view category);
    // Whether exactly one count falls into `category` (so its form may name it in words).
    bool single_count(std::string_view tag, std::string_view category);

  private:
    // Samples per category: CLDR's integer rules read n, n mod 10, n mod 100 and i mod 10^6, so
    // 0 to 199 and a few millions meet every category a whole count can take.
    const std::map<std::string, int, std::less<>>& samples(std::string_view tag);

    std::map<std::string, std::map<std::string, int, std::less<>>, std::less<>> by_tag_;
};

}  // namespace orvella::strings::generator
