// References from the workspace document to avatar images, which are encrypted assets stored
// on their own: which asset, the digest of its plain content and its content's file extension.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/api/id.hpp"
#include "app/core/encryption/error.hpp"
#include "app/core/encryption/hash.hpp"
#include "lib/result/result.hpp"

namespace orvella::documents::assets {

// The SHA-256 digest of an asset's plain content.
class AssetContentHash {
  public:
    explicit AssetContentHash(const encryption::hash::HashValue& digest) : digest_(digest) {}

    // An even number of hexadecimal digits of either case that decode to exactly 32 bytes.
    static Result<AssetContentHash, encryption::Error> from_hex(std::string_view text);

    const encryption::hash::HashValue& digest() const { return digest_; }

    friend bool operator==(const AssetContentHash&, const AssetContentHash&) = default;

  private:
    encryption::hash::HashValue digest_;
};

// Display: 64 lower-case hexadecimal digits.
std::string to_string(const AssetContentHash& hash);

// Why a text cannot be an extension; each has a fixed message.
enum class ExtensionRefusal {
    Empty,
    PathSeparator,
    UnsupportedCharacter,
    TooLong,
};

std::string_view to_string(ExtensionRefusal refusal);

// The extension of an asset's content file ("content." followed by it), without a leading dot.
// The text becomes part of a file name, so it holds only lower-case ASCII letters, digits and
// ". - _ +", at most kMaxLength of them.
class AssetContentExtension {
  public:
    static constexpr std::size_t kMaxLength = 16;

    // Trims Unicode white space, drops every leading dot, lowers ASCII capitals, then checks.
    static Result<AssetContentExtension, ExtensionRefusal> from(std::string text);

    const std::string& text() const { return text_; }

    friend bool operator==(const AssetContentExtension&, const AssetContentExtension&) = default;

  private:
    explicit AssetContentExtension(std::string text) : text_(std::move(text)) {}

    std::string text_;
};

// Display: the held text.
std::string to_string(const AssetContentExtension& extension);

struct WorkspaceAssetReference {
    // Also the name of the asset's local folder.
    api::id::WorkspaceAssetDocumentId document_asset_id;
    AssetContentHash content_hash;
    std::optional<AssetContentExtension> content_extension;

    friend bool operator==(const WorkspaceAssetReference&,
                           const WorkspaceAssetReference&) = default;
};

}  // namespace orvella::documents::assets
