// How a server API type is read from and written to JSON. Each type declares its codec beside
// itself with ORVELLA_API_JSON and defines it in its source; only those sources and the readers
// of whole documents (json/document.hpp) see the JSON library itself.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace orvella::api::json {

// Specialized per type: `static T read(const nlohmann::json&)` reads strictly and reports a
// refusal through json::fail; `static nlohmann::ordered_json write(const T&)` keeps the
// declaration order of the members.
template <class T>
struct Codec;

}  // namespace orvella::api::json

#define ORVELLA_API_JSON(...)                                            \
    template <>                                                          \
    struct orvella::api::json::Codec<__VA_ARGS__> {                      \
        static __VA_ARGS__ read(const ::nlohmann::json& value);          \
        static ::nlohmann::ordered_json write(const __VA_ARGS__& value); \
    }
