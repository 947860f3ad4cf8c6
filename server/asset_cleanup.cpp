/*
 * Deletes stored assets, either those a newer ring generation has made unnecessary or all that an
 * account has.
 */
#include "server/asset_cleanup.hpp"

namespace orvella::devserver::asset_cleanup {

// Assets of `generation` itself stay even when unbound, since the comparison is strict. A binding
// without an assetId yields NULL, and NOT IN then matches no row, so nothing is deleted.
void drop_unbound_older_assets(Context& context, const std::string& user_id,
                               std::uint32_t generation) {
    // Each stored version is the JSON of its EncryptedWorkspaceVersion, its bindings under
    // "assetBindings".
    context.db.run(
        "DELETE FROM assets WHERE user_id = ?1 AND ring_generation < ?2 AND id NOT IN "
        "(SELECT json_extract(binding.value, '$.assetId') FROM versions, "
        "json_each(versions.version, '$.assetBindings') AS binding "
        "WHERE versions.user_id = ?1 AND versions.ring_generation = ?2)",
        user_id, generation);
}

void drop_account_assets(Context& context, const std::string& user_id) {
    context.db.run("DELETE FROM assets WHERE user_id = ?", user_id);
}

}  // namespace orvella::devserver::asset_cleanup
