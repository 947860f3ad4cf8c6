#include "app/core/effects/storage/files/toml_document.hpp"

#include <toml++/toml.h>

#include <limits>
#include <sstream>

namespace orvella::effects::storage::files::toml_document {

namespace {

using api::json::Value;
using api::json::Written;

// No state file nests deeper; bounds the conversion of hostile input.
constexpr int maximum_depth = 32;

struct Refused {
    std::string message;
};

Value convert(const toml::node& node, int depth) {
    if (depth > maximum_depth) {
        throw Refused{"nesting deeper than " + std::to_string(maximum_depth) + " levels"};
    }
    if (const auto* table = node.as_table()) {
        Value object = Value::object();
        for (const auto& [key, child] : *table) {
            object[std::string(key.str())] = convert(child, depth + 1);
        }
        return object;
    }
    if (const auto* array = node.as_array()) {
        Value items = Value::array();
        for (const auto& child : *array) {
            items.push_back(convert(child, depth + 1));
        }
        return items;
    }
    if (const auto* text = node.as_string()) {
        return text->get();
    }
    if (const auto* integer = node.as_integer()) {
        const std::int64_t value = integer->get();
        return value >= 0 ? Value(static_cast<std::uint64_t>(value)) : Value(value);
    }
    if (const auto* floating = node.as_floating_point()) {
        return floating->get();
    }
    if (const auto* boolean = node.as_boolean()) {
        return boolean->get();
    }
    // Dates and times: their TOML text.
    std::ostringstream text;
    node.visit([&](const auto& leaf) { text << leaf; });
    return text.str();
}

bool is_table(const Written& value) {
    return value.is_object();
}

std::string toml_string(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    out += "\\u00";
                    out += hex[byte >> 4];
                    out += hex[byte & 0x0F];
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string key_text(std::string_view key) {
    const bool bare = !key.empty() && key.find_first_not_of(
                                          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                          "0123456789_-") == std::string_view::npos;
    return bare ? std::string(key) : toml_string(key);
}

std::string inline_value(const Written& value);

std::string inline_table(const Written& object) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, member] : object.items()) {
        if (member.is_null()) {
            continue;
        }
        out += (first ? " " : ", ") + key_text(key) + " = " + inline_value(member);
        first = false;
    }
    return out + (first ? "}" : " }");
}

std::string inline_value(const Written& value) {
    switch (value.type()) {
        case Written::value_t::string:
            return toml_string(value.get_ref<const std::string&>());
        case Written::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Written::value_t::number_integer:
            return std::to_string(value.get<std::int64_t>());
        case Written::value_t::number_unsigned: {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                throw Refused{"integer " + std::to_string(number) + " is out of range for TOML"};
            }
            return std::to_string(number);
        }
        case Written::value_t::array: {
            std::string out = "[";
            bool first = true;
            for (const auto& item : value) {
                out += (first ? "" : ", ") + inline_value(item);
                first = false;
            }
            return out + "]";
        }
        case Written::value_t::object:
            return inline_table(value);
        default:
            throw Refused{"a value of this type cannot be written as TOML"};
    }
}

// The members of one table: the plain keys, then the tables after the last plain key as
// [headers]; a table before a plain key is written inline, so every key keeps its place.
void write_table(std::string& out, const std::string& header, const Written& object) {
    std::size_t after_last_plain = 0;
    std::size_t index = 0;
    for (const auto& member : object) {
        ++index;
        if (!member.is_null() && !is_table(member)) {
            after_last_plain = index;
        }
    }
    std::vector<std::pair<std::string, const Written*>> tables;
    index = 0;
    for (const auto& [key, member] : object.items()) {
        const bool trailing = index++ >= after_last_plain;
        if (member.is_null()) {
            continue;
        }
        if (trailing && is_table(member)) {
            tables.emplace_back(key, &member);
        } else {
            out += key_text(key) + " = " + inline_value(member) + "\n";
        }
    }
    for (const auto& [key, member] : tables) {
        const std::string path = header.empty() ? key_text(key) : header + "." + key_text(key);
        out += "\n[" + path + "]\n";
        write_table(out, path, *member);
    }
}

}  // namespace

std::string replace_invalid_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        // The longest valid prefix of the sequence; an incomplete one is replaced once.
        std::size_t valid = 1;
        while (valid < length && i + valid < text.size()) {
            const auto byte = static_cast<unsigned char>(text[i + valid]);
            const unsigned char min = valid == 1 ? low : 0x80;
            const unsigned char max = valid == 1 ? high : 0xBF;
            if (byte < min || byte > max) {
                break;
            }
            ++valid;
        }
        if (valid == length) {
            out.append(text.substr(i, length));
        } else {
            out += "\xEF\xBF\xBD";
        }
        i += valid;
    }
    return out;
}

Result<Value, std::string> parse(std::span<const std::uint8_t> bytes) {
    const std::string text = replace_invalid_utf8(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    try {
        return convert(toml::parse(text), 0);
    } catch (const toml::parse_error& error) {
        std::ostringstream message;
        message << error.description() << " at line " << error.source().begin.line << ", column "
                << error.source().begin.column;
        return Unexpected(message.str());
    } catch (const Refused& refused) {
        return Unexpected(refused.message);
    }
}

Result<std::string, std::string> write(const Written& document) {
    if (!document.is_object()) {
        return Unexpected(std::string("a TOML document must be a table"));
    }
    try {
        std::string out;
        write_table(out, "", document);
        return out;
    } catch (const Refused& refused) {
        return Unexpected(refused.message);
    }
}

}  // namespace orvella::effects::storage::files::toml_document
