#include "app/core/strings/catalog/backend.hpp"

#include <zlib.h>

#include <memory>
#include <string>

#include "app/core/shared/logging/panic.hpp"
#include "app/core/strings/catalog/table.hpp"
#include "app/core/strings/catalog/unpack.hpp"

namespace orvella::strings::catalog {

struct Tables {
    // The inflated packed data that deflated tables view into.
    std::unique_ptr<char[]> inflated;
    FlatMap<Table> by_tag;
};

namespace {

std::string_view inflate_packed(const ModuleSource& source, Tables& tables) {
    tables.inflated = std::make_unique_for_overwrite<char[]>(source.inflated_size);
    auto inflated_size = static_cast<uLongf>(source.inflated_size);
    const int status = uncompress(reinterpret_cast<Bytef*>(tables.inflated.get()), &inflated_size,
                                  reinterpret_cast<const Bytef*>(source.packed.data()),
                                  static_cast<uLong>(source.packed.size()));
    if (status != Z_OK || inflated_size != source.inflated_size) {
        shared::panic("defective packed catalog tables: they do not inflate to their size");
    }
    return {tables.inflated.get(), source.inflated_size};
}

std::unique_ptr<Tables> build(const ModuleSource& source) {
    auto tables = std::make_unique<Tables>();
    tables->by_tag = FlatMap<Table>(source.packed_locales.size() + source.pair_locales.size());
    const std::string_view packed =
        source.inflated_size == 0 ? source.packed : inflate_packed(source, *tables);
    for (const PackedLocale& locale : source.packed_locales) {
        if (locale.offset > packed.size() || locale.size > packed.size() - locale.offset) {
            shared::panic("defective packed catalog tables: a table runs past their end");
        }
        tables->by_tag.insert(locale.tag,
                              unpack_translations(packed.substr(locale.offset, locale.size)));
    }
    for (const PairLocale& locale : source.pair_locales) {
        Table table(locale.pairs.size());
        for (const Pair& pair : locale.pairs) {
            table.insert(pair.key, pair.text);
        }
        tables->by_tag.insert(locale.tag, std::move(table));
    }
    return tables;
}

}  // namespace

Backend::~Backend() {
    delete tables_;
}

const Tables& Backend::tables() const {
    State state = state_.load(std::memory_order_acquire);
    if (state == State::built) {
        return *tables_;
    }
    if (state == State::unbuilt &&
        state_.compare_exchange_strong(state, State::building, std::memory_order_acquire)) {
        tables_ = build(source_).release();
        state_.store(State::built, std::memory_order_release);
        state_.notify_all();
        return *tables_;
    }
    while (state != State::built) {
        state_.wait(state, std::memory_order_acquire);
        state = state_.load(std::memory_order_acquire);
    }
    return *tables_;
}

std::optional<std::string_view> Backend::translate(std::string_view tag,
                                                   std::string_view key) const {
    return translate(tag, key, hash_text(key));
}

std::optional<std::string_view> Backend::translate(std::string_view tag, std::string_view key,
                                                   std::uint64_t key_hash) const {
    const Table* table = tables().by_tag.find(tag);
    if (table == nullptr) {
        return std::nullopt;
    }
    const std::string_view* text = table->find(key, key_hash);
    if (text == nullptr) {
        return std::nullopt;
    }
    return *text;
}

}  // namespace orvella::strings::catalog
