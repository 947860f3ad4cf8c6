/*
 * Turns counters into JSON integers and back, leaving the range check to Counter::try_from and
 * passing its message on as the document's error.
 */
#include "app/core/api/number.hpp"

#include "app/core/api/json/document.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/api/workspace/cursor.hpp"

namespace orvella::api::json {

template <class Kind>
number::Counter<Kind> Codec<number::Counter<Kind>>::read(const Value& value) {
    auto counter = number::Counter<Kind>::try_from(read_i64(value));
    if (!counter) {
        fail(error::to_string(counter.error()));
    }
    return *counter;
}

template <class Kind>
Written Codec<number::Counter<Kind>>::write(const number::Counter<Kind>& value) {
    return value.value();
}

// The members are defined only here, so a counter kind used in other sources needs its own line.
template struct Codec<ring::RingGeneration>;
template struct Codec<workspace::versions::Cursor>;

}  // namespace orvella::api::json
