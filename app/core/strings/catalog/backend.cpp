#include "app/core/strings/catalog/backend.hpp"

#include <memory>
#include <span>
#include <vector>

#include "app/core/strings/catalog/pack.hpp"
#include "app/core/strings/catalog/table.hpp"
#include "app/core/strings/catalog/unpack.hpp"

namespace orvella::strings::catalog {

struct Tables {
    // The packed form of every stored table, which the tables view into.
    std::unique_ptr<char[]> packed;
    FlatMap<Table> by_tag;
};

namespace {

// Writes every distinct stored table back into its packed form, all into one buffer; the views
// follow the order of `module.keyed_locales`, and locales that share stored bytes share a view.
std::vector<std::string_view> packed_tables(const ModuleSource& module, Tables& tables) {
    const std::span<const KeyedLocale> locales = module.keyed_locales;
    std::vector<std::size_t> first_sharing(locales.size());
    std::size_t total = 0;
    for (std::size_t index = 0; index < locales.size(); ++index) {
        std::size_t& earlier = first_sharing[index];
        while (locales[earlier].entries.data() != locales[index].entries.data() ||
               locales[earlier].texts.data() != locales[index].texts.data()) {
            ++earlier;
        }
        total += earlier == index ? locales[index].packed_size : 0;
    }
    tables.packed = std::make_unique_for_overwrite<char[]>(total);
    std::vector<std::string_view> packed;
    packed.reserve(locales.size());
    char* target = tables.packed.get();
    for (std::size_t index = 0; index < locales.size(); ++index) {
        if (first_sharing[index] != index) {
            packed.push_back(packed[first_sharing[index]]);
            continue;
        }
        write_packed(module, locales[index], target);
        packed.emplace_back(target, locales[index].packed_size);
        target += locales[index].packed_size;
    }
    return packed;
}

std::unique_ptr<Tables> build(const ModuleSource& source) {
    auto tables = std::make_unique<Tables>();
    tables->by_tag = FlatMap<Table>(source.keyed_locales.size() + source.pair_locales.size());
    const std::vector<std::string_view> packed = packed_tables(source, *tables);
    for (std::size_t index = 0; index < packed.size(); ++index) {
        tables->by_tag.insert(source.keyed_locales[index].tag, unpack_translations(packed[index]));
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
