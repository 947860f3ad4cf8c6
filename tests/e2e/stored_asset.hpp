// A picture a device keeps as a workspace asset: the bytes the scenarios set, and the files a
// device holds once the server accepted it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/documents/assets/asset_reference.hpp"
#include "tests/e2e/scenario.hpp"

namespace orvella::e2e {

// The start of a PNG file and a few bytes more: the picture is carried, never decoded.
extern const std::vector<std::uint8_t> picture;

// Whether the device holds the content of a picture of ring generation `ring` and the server's
// acceptance of it, with no upload of it left.
bool holds_accepted_picture(const ScriptedShell& shell, std::uint32_t ring);

// The files of a device whose opened workspace of ring generation `ring` holds the uploaded
// asset, in the order the folder lists them.
std::vector<std::string> files_with_asset(const ScriptedShell& shell,
                                          const documents::assets::WorkspaceAssetReference& asset,
                                          std::uint32_t ring);

}  // namespace orvella::e2e
