#include "app/core/api/json/document.hpp"

#include <algorithm>
#include <limits>
#include <set>

namespace orvella::api::json {

namespace {

// No server body nests deeper than a dozen levels; hostile input may not go further than this.
constexpr int maximum_depth = 64;

struct Refused {
    std::string message;
};

std::string describe(const Value& value) {
    switch (value.type()) {
        case Value::value_t::null:
            return "null";
        case Value::value_t::boolean:
            return value.get<bool>() ? "boolean `true`" : "boolean `false`";
        case Value::value_t::number_integer:
            return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
        case Value::value_t::number_unsigned:
            return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
        case Value::value_t::number_float:
            return "floating point `" + value.dump() + "`";
        case Value::value_t::string:
            return "string " + value.dump();
        case Value::value_t::array:
            return "sequence";
        case Value::value_t::object:
            return "map";
        default:
            return "unsupported value";
    }
}

std::string quoted_list(std::span<const std::string_view> names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += i + 1 == names.size() ? (names.size() == 2 ? " or " : ", or ") : ", ";
        }
        text += '`';
        text += names[i];
        text += '`';
    }
    return text;
}

}  // namespace

void fail(std::string message) {
    throw DecodeFailure(message);
}

void invalid_type(const Value& value, std::string_view expected) {
    fail("invalid type: " + describe(value) + ", expected " + std::string(expected));
}

void unknown_variant(std::string_view found, std::initializer_list<std::string_view> expected) {
    fail("unknown variant `" + std::string(found) + "`, expected one of " +
         quoted_list(std::span(expected.begin(), expected.size())));
}

Result<Value, std::string> parse(std::string_view text) {
    // One set of keys per open object, to refuse a repeated key where it occurs.
    std::vector<std::set<std::string>> open_objects;
    const auto check = [&](int depth, Value::parse_event_t event, Value& parsed) {
        switch (event) {
            case Value::parse_event_t::object_start:
            case Value::parse_event_t::array_start:
                if (depth >= maximum_depth) {
                    throw Refused{"nesting deeper than " + std::to_string(maximum_depth) +
                                  " levels"};
                }
                if (event == Value::parse_event_t::object_start) {
                    open_objects.emplace_back();
                }
                break;
            case Value::parse_event_t::object_end:
                open_objects.pop_back();
                break;
            case Value::parse_event_t::key:
                if (!open_objects.back().insert(parsed.get<std::string>()).second) {
                    throw Refused{"duplicate field `" + parsed.get<std::string>() + "`"};
                }
                break;
            default:
                break;
        }
        return true;
    };
    try {
        return Value::parse(text.begin(), text.end(), check);
    } catch (const Refused& refused) {
        return Unexpected(refused.message);
    } catch (const Value::exception& error) {
        return Unexpected(std::string(error.what()));
    }
}

std::string dump(const Written& value) {
    return value.dump();
}

Result<Value, std::string> parse(std::span<const std::uint8_t> bytes) {
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string read_string(const Value& value) {
    if (!value.is_string()) {
        invalid_type(value, "a string");
    }
    return value.get<std::string>();
}

bool read_bool(const Value& value) {
    if (!value.is_boolean()) {
        invalid_type(value, "a boolean");
    }
    return value.get<bool>();
}

std::int64_t read_i64(const Value& value) {
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            fail("invalid value: integer `" + std::to_string(number) + "`, expected i64");
        }
        return static_cast<std::int64_t>(number);
    }
    invalid_type(value, "i64");
}

std::uint64_t read_u64(const Value& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>();
    }
    if (value.is_number_integer()) {
        fail("invalid value: integer `" + std::to_string(value.get<std::int64_t>()) +
             "`, expected u64");
    }
    invalid_type(value, "u64");
}

ObjectReader::ObjectReader(const Value& value, std::string_view expected) : object_(value) {
    if (!value.is_object()) {
        invalid_type(value, expected);
    }
}

const Value& ObjectReader::member(std::string_view key, bool required) {
    static const Value null_value;
    declared_.push_back(key);
    const auto found = object_.find(std::string(key));
    if (found == object_.end()) {
        if (required) {
            fail("missing field `" + std::string(key) + "`");
        }
        return null_value;
    }
    return *found;
}

std::string ObjectReader::tag(std::string_view key,
                              std::initializer_list<std::string_view> variants) {
    const Value& value = member(key, true);
    if (!value.is_string()) {
        invalid_type(value, "a variant name");
    }
    const auto& name = value.get_ref<const std::string&>();
    if (std::find(variants.begin(), variants.end(), name) == variants.end()) {
        unknown_variant(name, variants);
    }
    return name;
}

void ObjectReader::finish() const {
    for (const auto& [key, value] : object_.items()) {
        if (std::find(declared_.begin(), declared_.end(), key) == declared_.end()) {
            std::string message = "unknown field `" + key + "`";
            message += declared_.empty() ? ", there are no fields"
                                         : ", expected " + quoted_list(declared_);
            fail(std::move(message));
        }
    }
}

}  // namespace orvella::api::json
