/*
 * Turns small client values into text and JSON and back, and checks a device name before it
 * becomes a DeviceName. Two tables of words serve the text functions and the codecs alike, so the
 * printed and the JSON form of a state or shell cannot drift apart. A device name takes one path,
 * through try_from and normalize_update_value, and the codec turns an error from there into a
 * failed read.
 */
#include <array>

#include "app/core/api/client/access_state.hpp"
#include "app/core/api/client/details.hpp"
#include "app/core/api/client/update.hpp"
#include "app/core/api/json/document.hpp"
#include "app/core/primitives/white_space.hpp"

namespace orvella::api::client {

namespace {
// The position is the enum value: Pending is 0 and "pending" stands first. Reordering the enum or
// the table alone would rename states in text and JSON without a compile error.
constexpr std::array<std::string_view, 3> access_state_names = {"pending", "joined", "active"};
// Follows the order of ShellType in the same way: Linux has the value 5 and so takes the sixth
// word.
constexpr std::array<std::string_view, 6> shell_type_names = {"terminal", "web",     "apple",
                                                              "android",  "windows", "linux"};
}  // namespace

std::string_view to_string(ClientAccessState state) {
    // at() throws std::out_of_range for a number outside the enum, such as 3 cast to a state,
    // instead of reading past the table.
    return access_state_names.at(static_cast<std::size_t>(state));
}

Result<ClientAccessState, error::Error> client_access_state_from_str(std::string_view text) {
    // The index of the matching word is the enum value: "joined" is found at 1 and becomes Joined.
    // The comparison is exact, so "Joined" ends in the error below.
    for (std::size_t i = 0; i < access_state_names.size(); ++i) {
        if (access_state_names[i] == text) {
            return static_cast<ClientAccessState>(i);
        }
    }
    return Unexpected(error::Error{
        error::Error::InvalidEnum{std::string(text) + " is not a valid client access state"}});
}

std::string_view details::to_string(ShellType shell_type) {
    return shell_type_names.at(static_cast<std::size_t>(shell_type));
}

std::string details::to_string(const ClientDetails& details) {
    std::string text = std::string(to_string(details.shell_type)) + " on " + details.os_name + " " +
                       details.os_version;
    // A browser name without a version, or the reverse, is left out of the text, though the codec
    // still carries it.
    if (details.browser_name && details.browser_version) {
        text += " (" + *details.browser_name + " " + *details.browser_version + ")";
    }
    return text;
}

std::string update::to_string(const UpdateClientValueError& error) {
    if (const auto* empty = orvella::get_if<UpdateClientValueError::Empty>(&error.value)) {
        return empty->field + " cannot be empty";
    }
    // Empty has been handled above, so TooLong is the alternative left. A third kind of error
    // would need its own branch before this line.
    const auto& too_long = orvella::get<UpdateClientValueError::TooLong>(error.value);
    return too_long.field + " cannot exceed " + std::to_string(too_long.limit) + " characters";
}

Result<std::string, update::UpdateClientValueError> update::normalize_update_value(
    std::string_view value, std::string_view field, std::size_t limit) {
    // Trimming precedes both checks, so a value of blanks counts as empty and blanks at the ends
    // do not use up the limit.
    const std::string_view trimmed = primitives::text::trim_white_space(value);
    if (trimmed.empty()) {
        return Unexpected(
            UpdateClientValueError{UpdateClientValueError::Empty{std::string(field)}});
    }
    // Every byte that does not continue a UTF-8 sequence starts one character.
    std::size_t characters = 0;
    // For example, "né" is the bytes 6E C3 A9. The first two count and A9, masked to 80, does not,
    // which gives 2 characters. A separate combining accent counts as a character too.
    for (const char byte : trimmed) {
        characters += (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U ? 1 : 0;
    }
    // The limit itself is allowed; only a longer text is refused.
    if (characters > limit) {
        return Unexpected(
            UpdateClientValueError{UpdateClientValueError::TooLong{std::string(field), limit}});
    }
    return std::string(trimmed);
}

Result<update::DeviceName, update::UpdateClientValueError> update::DeviceName::try_from(
    std::string_view text) {
    // The lambda runs only on success; an error passes through unchanged.
    return normalize_update_value(text, "device name", maximum_characters)
        .transform([](std::string name) { return DeviceName(std::move(name)); });
}

}  // namespace orvella::api::client

namespace orvella::api::json {

using client::ClientAccessState;
using client::details::ClientDetails;
using client::details::ShellType;
using client::update::DeviceName;

ClientAccessState Codec<ClientAccessState>::read(const Value& value) {
    return read_name<ClientAccessState>(value, client::access_state_names,
                                        "enum ClientAccessState");
}
Written Codec<ClientAccessState>::write(const ClientAccessState& value) {
    return write_name(value, client::access_state_names);
}

ShellType Codec<ShellType>::read(const Value& value) {
    return read_name<ShellType>(value, client::shell_type_names, "enum ShellType");
}
Written Codec<ShellType>::write(const ShellType& value) {
    return write_name(value, client::shell_type_names);
}

ClientDetails Codec<ClientDetails>::read(const Value& value) {
    ObjectReader object(value, "struct ClientDetails");
    // Values go to fields by position, so this order must follow the struct. Swapping two of the
    // strings would still compile.
    ClientDetails details{
        object.required<ShellType>("shellType"), object.required<std::string>("osName"),
        object.required<std::string>("osVersion"), object.optional<std::string>("browserName"),
        object.optional<std::string>("browserVersion")};
    object.finish();
    return details;
}
Written Codec<ClientDetails>::write(const ClientDetails& value) {
    return {{"shellType", json::write(value.shell_type)},
            {"osName", value.os_name},
            {"osVersion", value.os_version},
            {"browserName", json::write(value.browser_name)},
            {"browserVersion", json::write(value.browser_version)}};
}

DeviceName Codec<DeviceName>::read(const Value& value) {
    // The JSON text is normalised as well, so a name with blanks around it is written back without
    // them.
    auto name = DeviceName::try_from(read_string(value));
    if (!name) {
        // fail() must not return, because the next statement takes the value out of the result.
        fail(client::update::to_string(name.error()));
    }
    return std::move(name).value();
}
Written Codec<DeviceName>::write(const DeviceName& value) {
    return value.as_str();
}

}  // namespace orvella::api::json
