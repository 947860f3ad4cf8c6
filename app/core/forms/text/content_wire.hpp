// How a text field's live content crosses the bridge: its text, then who produced it. The debug
// form never shows the text.
#pragma once

#include "app/core/forms/text/content.hpp"
#include "lib/wire/describe.hpp"

ORVELLA_WIRE_ENUM(orvella::forms::forms::text::content::ContentSource, "ContentSource", User,
                  System);
