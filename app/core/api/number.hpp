// The server's unsigned 32-bit counters (ring generations, workspace cursors). Every encoding
// carries them as signed 64-bit integers; only 0 to 4294967295 is accepted back.
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "app/core/api/error.hpp"
#include "app/core/api/json/codec.hpp"
#include "lib/result/result.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::api::number {

// Kind gives `name` (debug form) and `refusal` (" is not a valid ring generation").
template <class Kind>
class Counter {
  public:
    // A default counter is 0, which is also a value the server may send, so it cannot stand for
    // "none".
    constexpr Counter() = default;
    // Needs no check, since the whole range of the parameter type is valid; signed input goes
    // through try_from.
    constexpr explicit Counter(std::uint32_t value) : value_(value) {}

    // The range is checked in 64 bits, before the cast: 4294967295 passes, while 4294967296 would
    // otherwise wrap to 0. For a ring generation, -1 is refused with "-1 is not a valid ring
    // generation".
    static Result<Counter, error::Error> try_from(std::int64_t value) {
        if (value < 0 || value > std::numeric_limits<std::uint32_t>::max()) {
            return Unexpected(error::Error{
                error::Error::InvalidInteger{std::to_string(value) + std::string(Kind::refusal)}});
        }
        return Counter(static_cast<std::uint32_t>(value));
    }

    constexpr std::uint32_t value() const { return value_; }

    // Orders by the number alone; the defaulted form also supplies ==.
    friend constexpr auto operator<=>(const Counter&, const Counter&) = default;

  private:
    std::uint32_t value_ = 0;
};

template <class Kind>
std::string to_string(const Counter<Kind>& counter) {
    return std::to_string(counter.value());
}

template <class Kind>
std::string debug_string(const Counter<Kind>& counter) {
    // A ring generation of 7 gives "RingGeneration(7)".
    return std::string(Kind::name) + "(" + to_string(counter) + ")";
}

}  // namespace orvella::api::number

// Only declared here: number.cpp defines the members and instantiates them for the listed kinds.
template <class Kind>
struct orvella::api::json::Codec<orvella::api::number::Counter<Kind>> {
    static orvella::api::number::Counter<Kind> read(const ::nlohmann::json& value);
    static ::nlohmann::ordered_json write(const orvella::api::number::Counter<Kind>& value);
};

template <class Kind>
struct orvella::wire::Leaf<orvella::api::number::Counter<Kind>> {
    using Wire = std::int64_t;
    static std::int64_t to_wire(const orvella::api::number::Counter<Kind>& counter) {
        // Widening to 64 bits cannot lose a value, so only the way back can fail.
        return counter.value();
    }
    static orvella::Result<orvella::api::number::Counter<Kind>, std::string> from_wire(
        std::int64_t value) {
        // The leaf reports errors as text, so the typed error is flattened to its message.
        return orvella::api::number::Counter<Kind>::try_from(value).transform_error(
            [](const orvella::api::error::Error& error) {
                return orvella::api::error::to_string(error);
            });
    }
};
