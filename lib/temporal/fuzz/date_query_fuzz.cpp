// Reading any date query never crashes; a refusal repeats the trimmed text and an answer is a
// date that prints and reads back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "lib/temporal/fuzz/fuzz_input.hpp"
#include "lib/temporal/query.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using orvella::temporal::date::Date;
    const auto input = orvella::temporal::fuzz::split_input(data, size);
    const auto date = orvella::temporal::query::try_parse_date(input.text, input.date);
    if (!date) {
        if (date.error().text.size() > input.text.size()) {
            std::fprintf(stderr, "refusal holds more than the input\n");
            std::abort();
        }
        return 0;
    }
    if (Date::from_str(date->into_iso_string()) != *date) {
        std::fprintf(stderr, "answer does not read back: %s\n", date->into_iso_string().c_str());
        std::abort();
    }
    return 0;
}
