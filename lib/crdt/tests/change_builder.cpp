#include "lib/crdt/tests/change_builder.hpp"

#include "lib/crdt/src/save_format.hpp"

namespace orvella::crdt::testing {

ActorId actor_named(std::uint8_t name) {
    ActorId actor;
    actor.bytes.fill(name);
    return actor;
}

std::shared_ptr<detail::Change> sealed(detail::Change change) {
    auto shared = std::make_shared<detail::Change>(std::move(change));
    detail::seal_change(*shared);
    return shared;
}

std::vector<std::uint8_t> save_of(const std::vector<std::shared_ptr<detail::Change>>& changes) {
    detail::SaveWriter writer;
    for (const auto& change : changes) {
        writer.add(*change);
    }
    return writer.finish();
}

}  // namespace orvella::crdt::testing
