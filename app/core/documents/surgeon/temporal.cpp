/*
 * Converts dates and completion instants between memory and the document. A date travels as one
 * string through parse_date, whereas an instant is a map of two unsigned numbers. An empty
 * optional value is stored as an explicit null; for an instant the key itself has to exist, so
 * reading checks for presence before it looks at the kind.
 */
#include "app/core/documents/surgeon/temporal.hpp"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace orvella::documents::surgeon::temporal {

Hydrated<Date> parse_date(std::string text) {
    auto date = Date::from_str(text);
    if (!date) {
        // The error carries the stored text itself, so 2023-02-29, right in shape but no real day,
        // is reported as found.
        return Unexpected{HydrateError::unexpected("a valid date (YYYY-MM-DD)", text)};
    }
    return *date;
}

namespace date {
Hydrated<Date> hydrate(const crdt::Document& document, crdt::ObjectId map, std::string_view key) {
    return hydrate_string(document, map, key).and_then(parse_date);
}
WriteResult reconcile(const Date& date, const Slot& slot) {
    return reconcile_string(date.into_iso_string(), slot);
}
}  // namespace date

namespace opt_date {
WriteResult reconcile(const std::optional<Date>& date, const Slot& slot) {
    // Only the writer is here; the recurrence reader handles a null ending itself.
    return date ? date::reconcile(*date, slot) : reconcile_null(slot);
}
}  // namespace opt_date

namespace opt_instant {

namespace {

Hydrated<std::uint32_t> hydrate_nanos(const crdt::Document& document, crdt::ObjectId map,
                                      std::string_view key) {
    return hydrate_unsigned(document, map, key)
        .and_then([](std::uint64_t nanos) -> Hydrated<std::uint32_t> {
            // The document hands over 64 bits. 4294967295 is the last value that passes;
            // 4294967296 would turn into 0 in the cast below, so it fails first.
            if (nanos > std::numeric_limits<std::uint32_t>::max()) {
                return Unexpected{
                    HydrateError::unexpected("an unsigned 32-bit integer", std::to_string(nanos))};
            }
            return static_cast<std::uint32_t>(nanos);
        });
}

Hydrated<Instant> hydrate_instant(const crdt::Document& document, crdt::ObjectId map,
                                  std::string_view key) {
    return hydrate_map(document, map, key).and_then([&](crdt::ObjectId stored) {
        FieldReader reader(document, stored);
        auto seconds = reader.read("seconds", hydrate_unsigned);
        auto nanos = reader.read("nanos", hydrate_nanos);
        return std::move(reader).finish([&] { return Instant{*seconds, *nanos}; });
    });
}

}  // namespace

Hydrated<std::optional<Instant>> hydrate(const crdt::Document& document, crdt::ObjectId map,
                                         std::string_view key) {
    return value_at(document, map, key)
        .and_then([&](const std::optional<crdt::Value>& value) -> Hydrated<std::optional<Instant>> {
            // Absence is turned away here because hydrate_unless_null accepts a missing key as it
            // does null.
            if (!value) {
                return Unexpected{HydrateError::unexpected("null", "nothing")};
            }
            return hydrate_unless_null(document, map, key, crdt::ValueKind::map, "null or a map",
                                       hydrate_instant);
        });
}

WriteResult reconcile(const std::optional<Instant>& instant, const Slot& slot) {
    if (!instant) {
        // Leaving the key out instead would make the next hydrate fail.
        return reconcile_null(slot);
    }
    return reconcile_map(slot).and_then([&](crdt::ObjectId map) {
        // nanos is widened to 64 bits for the shared unsigned writer; hydrate_nanos narrows it
        // again on reading.
        return FieldWriter(slot.document, map)
            .write("seconds", instant->seconds, reconcile_unsigned)
            .write("nanos", std::uint64_t{instant->nanos}, reconcile_unsigned)
            .finish();
    });
}

}  // namespace opt_instant

}  // namespace orvella::documents::surgeon::temporal
