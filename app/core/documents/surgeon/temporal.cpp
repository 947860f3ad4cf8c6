#include "app/core/documents/surgeon/temporal.hpp"

#include <utility>

namespace orvella::documents::surgeon::temporal {

Hydrated<Date> parse_date(std::string text) {
    auto date = Date::from_str(text);
    if (!date) {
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
    return date ? date::reconcile(*date, slot) : reconcile_null(slot);
}
}  // namespace opt_date

}  // namespace orvella::documents::surgeon::temporal
