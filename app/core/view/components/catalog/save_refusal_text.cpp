/*
 * Maps a full disk to its own catalog key and any other storage failure to the general cannot-save
 * key, then lets catalog_text translate it.
 */
#include "app/core/view/components/catalog/save_refusal_text.hpp"

#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::components {

std::string save_refusal_text(effects::storage::StorageFailureKind reason,
                              localization::Locale locale) {
    return catalog_text(reason == effects::storage::StorageFailureKind::DiskFull
                            ? "app_intents.errors.disk_full"
                            : "app_intents.errors.cannot_save",
                        locale);
}

}  // namespace orvella::view::components
