/*
 * Turns text into the two checked parts of an asset reference, a content digest and a file
 * extension, and turns them back into text. Each factory returns an error instead of a value when
 * a check fails. An extension is normalised first and checked afterwards, so capitals or leading
 * dots are not refused.
 */
#include "app/core/documents/assets/asset_reference.hpp"

#include <algorithm>

#include "app/core/primitives/white_space.hpp"

namespace orvella::documents::assets {

namespace {

// The null character counts too, since it would end a file name early in C interfaces.
bool is_path_separator(char c) {
    return c == '/' || c == '\\' || c == '\0';
}

bool is_allowed(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_' ||
           c == '+';
}

}  // namespace

Result<AssetContentHash, encryption::Error> AssetContentHash::from_hex(std::string_view text) {
    return encryption::hash::HashValue::from_hex(text).transform(
        [](const encryption::hash::HashValue& digest) { return AssetContentHash(digest); });
}

std::string to_string(const AssetContentHash& hash) {
    return hash.digest().to_hex();
}

std::string_view to_string(ExtensionRefusal refusal) {
    switch (refusal) {
        case ExtensionRefusal::Empty:
            return "asset content extension cannot be empty";
        case ExtensionRefusal::PathSeparator:
            return "asset content extension cannot contain path separators";
        case ExtensionRefusal::UnsupportedCharacter:
            return "asset content extension can only contain ASCII letters, digits and . - _ +";
        case ExtensionRefusal::TooLong:
            static_assert(AssetContentExtension::kMaxLength == 16, "the message names the limit");
            return "asset content extension cannot exceed 16 characters";
    }
    return "asset content extension is invalid";
}

Result<AssetContentExtension, ExtensionRefusal> AssetContentExtension::from(std::string text) {
    std::string_view rest = primitives::text::trim_white_space(text);
    // For a text of dots alone, or an empty one, the search gives npos and the minimum then drops
    // the whole view: "..." becomes empty and is refused as Empty.
    rest.remove_prefix(std::min(rest.find_first_not_of('.'), rest.size()));
    if (rest.empty()) {
        return Unexpected{ExtensionRefusal::Empty};
    }
    // Checked before the character set, which excludes separators too, so that "a/b" gets the more
    // precise refusal.
    if (std::any_of(rest.begin(), rest.end(), is_path_separator)) {
        return Unexpected{ExtensionRefusal::PathSeparator};
    }
    std::string lowered(rest);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    if (!std::all_of(lowered.begin(), lowered.end(), is_allowed)) {
        return Unexpected{ExtensionRefusal::UnsupportedCharacter};
    }
    // Bytes equal characters here, since only ASCII is left. The dropped dot is not counted:
    // ".JPEG" has length 4.
    if (lowered.size() > kMaxLength) {
        return Unexpected{ExtensionRefusal::TooLong};
    }
    return AssetContentExtension(std::move(lowered));
}

std::string to_string(const AssetContentExtension& extension) {
    return extension.text();
}

}  // namespace orvella::documents::assets
