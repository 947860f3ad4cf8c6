// Values a user may set on a client, trimmed and bounded before they reach the server.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/core/api/json/codec.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::api::client::update {

struct UpdateClientValueError {
    struct Empty {
        std::string field;
        friend bool operator==(const Empty&, const Empty&) = default;
    };
    struct TooLong {
        std::string field;
        std::size_t limit = 0;
        friend bool operator==(const TooLong&, const TooLong&) = default;
    };
    Variant<Empty, TooLong> value;
    friend bool operator==(const UpdateClientValueError&, const UpdateClientValueError&) = default;
};

std::string to_string(const UpdateClientValueError& error);

// Trims Unicode white space at both ends, then requires 1 to `limit` characters (scalar values).
Result<std::string, UpdateClientValueError> normalize_update_value(std::string_view value,
                                                                   std::string_view field,
                                                                   std::size_t limit);

class DeviceName {
  public:
    static constexpr std::size_t maximum_characters = 100;

    static Result<DeviceName, UpdateClientValueError> try_from(std::string_view text);

    const std::string& as_str() const { return text_; }

    friend bool operator==(const DeviceName&, const DeviceName&) = default;

  private:
    explicit DeviceName(std::string text) : text_(std::move(text)) {}

    std::string text_;
};

}  // namespace orvella::api::client::update

ORVELLA_API_JSON(orvella::api::client::update::DeviceName);
