// The clipboard capability: replace the general clipboard's text.
#pragma once

#include <string>

#include "app/core/effects/answer_of.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::effects::clipboard {

// The text may be a recovery key: the debug form never shows it.
struct ClipboardRequest {
    struct WriteText {
        std::string text;
        friend bool operator==(const WriteText&, const WriteText&) = default;
    };
    Variant<WriteText> value;
    friend bool operator==(const ClipboardRequest&, const ClipboardRequest&) = default;
};

struct ClipboardResponse {
    // Success has no data to hand back, so the case itself is the whole answer.
    struct Copied {
        friend bool operator==(const Copied&, const Copied&) = default;
    };
    struct Failed {
        std::string message;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    // The order of the cases matters: the wire description below lists its names in the same
    // order.
    Variant<Copied, Failed> value;
    friend bool operator==(const ClipboardResponse&, const ClipboardResponse&) = default;
};

}  // namespace orvella::effects::clipboard

ORVELLA_EFFECT_ANSWER(orvella::effects::clipboard::ClipboardRequest,
                      orvella::effects::clipboard::ClipboardResponse);

// The number is the count of cases and the names follow the variant's order, so a new case has to
// be added to the variant, the count and the list together.
ORVELLA_WIRE_VARIANT(orvella::effects::clipboard::ClipboardRequest, "ClipboardRequest", 1,
                     writeText);
ORVELLA_WIRE_VARIANT(orvella::effects::clipboard::ClipboardResponse, "ClipboardResponse", 2, copied,
                     failed);
// Only the response is marked here, because the request's text must stay out of the debug form.
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::clipboard::ClipboardResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::clipboard::ClipboardRequest);
ORVELLA_WIRE_DECLARE(orvella::effects::clipboard::ClipboardResponse);
