// Stored dates (their "YYYY-MM-DD" text) and completion instants.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/documents/surgeon/field_io.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/time.hpp"

namespace orvella::documents::surgeon::temporal {

using Date = ::orvella::temporal::date::Date;
using Instant = ::orvella::temporal::time::Instant;

// A text that is no date fails with expected "a valid date (YYYY-MM-DD)" and the text.
Hydrated<Date> parse_date(std::string text);

namespace date {
Hydrated<Date> hydrate(const crdt::Document& document, crdt::ObjectId map, std::string_view key);
WriteResult reconcile(const Date& date, const Slot& slot);
}  // namespace date

namespace opt_date {
WriteResult reconcile(const std::optional<Date>& date, const Slot& slot);
}  // namespace opt_date

// A completion instant: null, or a map of unsigned "seconds" and "nanos" (32 bits). The key must
// be present.
namespace opt_instant {
Hydrated<std::optional<Instant>> hydrate(const crdt::Document& document, crdt::ObjectId map,
                                         std::string_view key);
WriteResult reconcile(const std::optional<Instant>& instant, const Slot& slot);
}  // namespace opt_instant

}  // namespace orvella::documents::surgeon::temporal
