// A longer read-only text, such as a journal entry's observations, that the shell may show
// collapsed behind a toggle.
#pragma once

#include <string>

#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::components::prose_text {

struct ExpansionPolicy {
    struct Full {
        friend bool operator==(const Full&, const Full&) = default;
    };
    // The captions of the controls that expand and collapse the text again.
    struct Expandable {
        std::string more_label;
        std::string less_label;
        friend bool operator==(const Expandable&, const Expandable&) = default;
    };
    Variant<Full, Expandable> value;
    friend bool operator==(const ExpansionPolicy&, const ExpansionPolicy&) = default;
};

struct ProseTextViewModel {
    std::string text;
    ExpansionPolicy policy;
    friend bool operator==(const ProseTextViewModel&, const ProseTextViewModel&) = default;
};

}  // namespace orvella::view::components::prose_text

ORVELLA_WIRE_VARIANT(orvella::view::components::prose_text::ExpansionPolicy, "ExpansionPolicy", 2,
                     full, expandable);
ORVELLA_WIRE_DECLARE(orvella::view::components::prose_text::ProseTextViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::prose_text::ExpansionPolicy);
