// How an action's owner and an entry's sentiment cross the bridge: as their case indices.
#pragma once

#include "app/core/documents/work/action_kind.hpp"
#include "app/core/documents/work/reaction.hpp"
#include "lib/wire/describe.hpp"

ORVELLA_WIRE_ENUM(orvella::documents::work::action_kind::Owner, "Owner", Mine, Theirs);
ORVELLA_WIRE_ENUM(orvella::documents::work::reaction::Sentiment, "Sentiment", Negative, Neutral,
                  Positive);
