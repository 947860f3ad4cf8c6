#include "app/core/strings/catalog/backend.hpp"

#include <zlib.h>

#include <memory>
#include <span>
#include <vector>

#include "app/core/shared/logging/panic.hpp"
#include "app/core/strings/catalog/table.hpp"
#include "app/core/strings/catalog/unpack.hpp"

namespace orvella::strings::catalog {

struct Tables {
    // The inflated packed tables of deflated locales, which their tables view into.
    std::unique_ptr<char[]> inflated;
    FlatMap<Table> by_tag;
};

namespace {

// Inflates every deflated table into one buffer, once per stored stream; the views follow the
// order of `locales`, and a locale that is stored raw gets its stored bytes.
std::vector<std::string_view> packed_tables(std::span<const PackedLocale> locales, Tables& tables) {
    std::size_t total = 0;
    for (const PackedLocale& locale : locales) {
        total += locale.inflated_size;
    }
    if (total > 0) {
        tables.inflated = std::make_unique_for_overwrite<char[]>(total);
    }
    std::vector<std::string_view> packed;
    packed.reserve(locales.size());
    std::size_t used = 0;
    for (std::size_t index = 0; index < locales.size(); ++index) {
        const PackedLocale& locale = locales[index];
        if (locale.inflated_size == 0) {
            packed.push_back(locale.stored);
            continue;
        }
        std::size_t earlier = 0;
        while (locales[earlier].stored.data() != locale.stored.data()) {
            ++earlier;
        }
        if (earlier != index) {
            packed.push_back(packed[earlier]);
            continue;
        }
        char* target = tables.inflated.get() + used;
        auto size = static_cast<uLongf>(locale.inflated_size);
        const int status = uncompress(reinterpret_cast<Bytef*>(target), &size,
                                      reinterpret_cast<const Bytef*>(locale.stored.data()),
                                      static_cast<uLong>(locale.stored.size()));
        if (status != Z_OK || size != locale.inflated_size) {
            shared::panic("defective packed catalog table: it does not inflate to its size");
        }
        packed.emplace_back(target, locale.inflated_size);
        used += locale.inflated_size;
    }
    return packed;
}

std::unique_ptr<Tables> build(const ModuleSource& source) {
    auto tables = std::make_unique<Tables>();
    tables->by_tag = FlatMap<Table>(source.packed_locales.size() + source.pair_locales.size());
    const std::vector<std::string_view> packed = packed_tables(source.packed_locales, *tables);
    for (std::size_t index = 0; index < packed.size(); ++index) {
        tables->by_tag.insert(source.packed_locales[index].tag, unpack_translations(packed[index]));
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
