// Where the changes applied to a document wrote, as paths of keys from the root.
#include <algorithm>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/document_state.hpp"

namespace orvella::crdt {

namespace {

// The interned keys from the root to `place`, cut to `depth`; nothing for an object of a rebuild
// that was not made again, which sits nowhere.
std::optional<std::vector<std::uint32_t>> path_to(const detail::ObjectStore& store,
                                                  const detail::EditPlace& place,
                                                  std::size_t depth) {
    std::vector<std::uint32_t> keys;
    if (place.key != detail::EditPlace::none) {
        keys.push_back(place.key);
    }
    for (std::uint32_t object = place.object; object != 0;) {
        const detail::Placement& placed = store.object(object)->placed;
        if (placed.map == detail::Placement::nowhere) {
            return std::nullopt;
        }
        keys.push_back(placed.key);
        object = placed.map;
    }
    std::reverse(keys.begin(), keys.end());
    keys.resize(std::min(depth, keys.size()));
    return keys;
}

}  // namespace

void Document::track_edits() {
    state_->store.track_edits();
}

std::optional<std::vector<std::vector<std::string>>> Document::take_edits(std::size_t depth) {
    auto edits = state_->store.take_edits();
    if (!edits || edits->whole_tree) {
        return std::nullopt;
    }
    std::vector<std::vector<std::uint32_t>> places;
    places.reserve(edits->places.size());
    for (const detail::EditPlace& place : edits->places) {
        auto path = path_to(state_->store, place, depth);
        if (!path) {
            return std::nullopt;
        }
        places.push_back(std::move(*path));
    }
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    std::vector<std::vector<std::string>> paths;
    paths.reserve(places.size());
    for (const auto& keys : places) {
        auto& path = paths.emplace_back();
        path.reserve(keys.size());
        for (const std::uint32_t key : keys) {
            path.emplace_back(state_->store.key_text(key));
        }
    }
    return paths;
}

}  // namespace orvella::crdt
