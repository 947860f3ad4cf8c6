#include "lib/crdt/src/compacted_chunk.hpp"

#include <algorithm>

#include "lib/crdt/src/flat_index.hpp"
#include "lib/crdt/src/keyed_hash.hpp"
#include "lib/crdt/src/uuid_text.hpp"

namespace orvella::crdt::detail {

namespace {

// Field names are short; a longer key is written out where used, so one table entry can never
// stand for much more than the bytes that name it.
constexpr std::size_t max_key_size = 64;

// Far above any row's bytes (a chunk holds a few megabytes, which table keys expand at most 33
// times), so offsets into them fit 32 bits.
constexpr std::uint64_t max_row_size = std::uint64_t{1} << 31;

enum StringCode : std::uint64_t { identifier = 0, table_key = 1, literal = 2 };

const auto corrupt = Unexpected{Error{Error::Code::corrupt_data}};
const auto oversized = Unexpected{Error{Error::Code::oversized_data}};

std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string_view text_of(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

class ChunkWriter {
  public:
    ChunkWriter(std::span<const Change* const> changes, std::uint64_t first_row,
                const RowOf& row_of)
        : changes_(changes), decoded_(changes.size()), first_row_(first_row), row_of_(row_of) {
        // A decoded change drops its strings once applied: they are decoded again here, without
        // the operations, which a row copies as bytes.
        whole_.reserve(changes.size());
        for (std::size_t index = 0; index < changes.size(); ++index) {
            whole_.push_back(&with_strings(*changes[index], decoded_[index]));
        }
    }

    std::vector<std::uint8_t> write() {
        for (const Change* change : whole_) {
            collect(*change);
        }
        out_.varint(actors_.size());
        for (const ActorId* actor : actors_) {
            out_.bytes(actor->bytes);
        }
        out_.varint(keys_.size());
        for (const std::string_view key : keys_) {
            out_.varint(key.size());
            out_.bytes(bytes_of(key));
        }
        last_sequences_.assign(actors_.size(), 0);
        for (std::size_t index = 0; index < changes_.size(); ++index) {
            write_row(*whole_[index], changes_[index]->bytes, first_row_ + index);
        }
        return out_.take();
    }

  private:
    static bool tabled(std::string_view key) {
        return key.size() <= max_key_size && !canonical_uuid(key);
    }

    void collect(const Change& change) {
        for (const ActorId& actor : change.actors) {
            const auto next = static_cast<std::uint32_t>(actors_.size());
            if (actor_index_.insert(actor, next) == next) {
                actors_.push_back(&actor);
            }
        }
        // Texts that recur within the chunk, field names above all, are listed once in its table.
        for (const std::string_view text : change.strings) {
            const auto first = static_cast<std::uint32_t>(seen_.size());
            const auto next = static_cast<std::uint32_t>(keys_.size());
            if (tabled(text) && seen_.insert(text, first) != first &&
                key_index_.insert(text, next) == next) {
                keys_.push_back(text);
            }
        }
    }

    // `bytes` are the change's own: a change decoded again views them.
    void write_row(const Change& change, std::span<const std::uint8_t> bytes, std::uint64_t row) {
        out_.varint(change.actors.size());
        for (const ActorId& actor : change.actors) {
            out_.varint(*actor_index_.find(actor));
        }
        std::uint64_t& last_sequence = last_sequences_[*actor_index_.find(change.actors.front())];
        out_.varint(zigzag(static_cast<std::int64_t>(change.sequence - (last_sequence + 1))));
        last_sequence = change.sequence;
        out_.varint(zigzag(static_cast<std::int64_t>(change.start_counter - previous_end_)));
        previous_end_ = change.end_counter();
        out_.varint(change.dependencies.size());
        for (const ChangeHash& dependency : change.dependencies) {
            const auto earlier = row_of_(dependency);
            if (earlier && *earlier < row) {
                out_.varint(row - *earlier);
            } else {
                out_.varint(0);
                out_.bytes(dependency.bytes);
            }
        }
        out_.varint(change.strings.size());
        for (const std::string_view text : change.strings) {
            write_string(text);
        }
        const auto operations = bytes.subspan(operations_offset(change));
        out_.varint(operations.size());
        out_.bytes(operations);
    }

    void write_string(std::string_view text) {
        if (const auto uuid = canonical_uuid(text)) {
            out_.varint(identifier);
            out_.bytes(*uuid);
        } else if (const auto key = key_index_.find(text)) {
            out_.varint(table_key);
            out_.varint(*key);
        } else {
            out_.varint(text.size() + literal);
            out_.bytes(bytes_of(text));
        }
    }

    std::span<const Change* const> changes_;
    std::vector<std::optional<Change>> decoded_;
    std::vector<const Change*> whole_;  // each change with its strings
    std::uint64_t first_row_;
    const RowOf& row_of_;
    ByteWriter out_;
    std::vector<const ActorId*> actors_;
    FlatIndex<ActorId, IdBytesHasher<ActorId>> actor_index_;
    FlatIndex<std::string_view, TextHasher> seen_;
    std::vector<std::string_view> keys_;
    FlatIndex<std::string_view, TextHasher> key_index_;
    std::vector<std::uint64_t> last_sequences_;
    std::uint64_t previous_end_ = 1;
};

}  // namespace

std::vector<std::uint8_t> encode_chunk(std::span<const Change* const> changes,
                                       std::uint64_t first_row, const RowOf& row_of) {
    return ChunkWriter(changes, first_row, row_of).write();
}

bool ChunkReader::start() {
    const auto actors = in_.varint();
    if (!actors || *actors > in_.remaining() / ActorId{}.bytes.size()) {
        return false;
    }
    actors_.resize(static_cast<std::size_t>(*actors));
    for (ActorId& actor : actors_) {
        const auto bytes = in_.bytes(actor.bytes.size());
        std::copy(bytes->begin(), bytes->end(), actor.bytes.begin());
    }
    last_sequences_.assign(actors_.size(), 0);
    const auto keys = in_.varint();
    if (!keys || *keys > in_.remaining()) {
        return false;
    }
    for (std::uint64_t index = 0; index < *keys; ++index) {
        const auto size = in_.varint();
        const auto key = size && *size <= max_key_size ? in_.bytes(*size) : std::nullopt;
        if (!key) {
            return false;
        }
        keys_.push_back(*key);
    }
    return true;
}

Result<void, Error> ChunkReader::next(const EarlierRow& earlier, std::uint64_t& budget) {
    // Rows are built in reused room, which the caller copies from.
    ByteWriter& out = scratch_;
    const std::uint64_t room = std::min(budget, max_row_size);
    out.clear();
    row_actors_.clear();
    row_dependencies_.clear();
    row_strings_.clear();
    row_ = ChangeParts{};
    const auto actors = in_.varint();
    if (!actors || *actors == 0 || *actors > in_.remaining()) {
        return corrupt;
    }
    out.varint(*actors);
    std::size_t author = 0;
    for (std::uint64_t index = 0; index < *actors; ++index) {
        const auto actor = in_.varint();
        if (!actor || *actor >= actors_.size()) {
            return corrupt;
        }
        author = index == 0 ? static_cast<std::size_t>(*actor) : author;
        row_actors_.push_back(actors_[static_cast<std::size_t>(*actor)]);
        out.bytes(row_actors_.back().bytes);
    }
    const auto sequence = in_.varint();
    const auto start = in_.varint();
    const auto dependencies = start ? in_.varint() : std::nullopt;
    if (!sequence || !dependencies || *dependencies > in_.remaining()) {
        return corrupt;
    }
    // Numbers wrap here; the change's own reading refuses any out of range.
    last_sequences_[author] += 1 + static_cast<std::uint64_t>(unzigzag(*sequence));
    row_.sequence = last_sequences_[author];
    row_.start_counter = previous_end_ + static_cast<std::uint64_t>(unzigzag(*start));
    out.varint(row_.sequence);
    out.varint(row_.start_counter);
    out.varint(*dependencies);
    for (std::uint64_t index = 0; index < *dependencies; ++index) {
        const auto distance = in_.varint();
        if (!distance) {
            return corrupt;
        }
        ChangeHash& hash = row_dependencies_.emplace_back();
        if (*distance == 0) {
            const auto bytes = in_.bytes(hash.bytes.size());
            if (!bytes) {
                return corrupt;
            }
            std::copy(bytes->begin(), bytes->end(), hash.bytes.begin());
        } else if (const auto found = earlier(*distance)) {
            hash = *found;
        } else {
            return corrupt;
        }
        out.bytes(hash.bytes);
        if (out.size() > room) {
            return oversized;
        }
    }
    const auto strings = in_.varint();
    if (!strings || *strings > in_.remaining()) {
        return corrupt;
    }
    out.varint(*strings);
    for (std::uint64_t index = 0; index < *strings; ++index) {
        const auto code = in_.varint();
        if (!code) {
            return corrupt;
        }
        if (*code == identifier) {
            const auto uuid = in_.bytes(UuidBytes{}.size());
            if (!uuid) {
                return corrupt;
            }
            out.varint(0);
            out.bytes(*uuid);
            add_string(uuid->size(), true);
        } else {
            const auto key = *code == table_key ? in_.varint() : std::nullopt;
            const auto text = *code == table_key
                                  ? (key && *key < keys_.size()
                                         ? std::optional(keys_[static_cast<std::size_t>(*key)])
                                         : std::nullopt)
                                  : in_.bytes(*code - literal);
            if (!text) {
                return corrupt;
            }
            const bool as_identifier = write_change_string(out, text_of(*text));
            add_string(as_identifier ? UuidBytes{}.size() : text->size(), as_identifier);
        }
        // Table keys expand: the budget is checked as the bytes grow, not only at the end.
        if (out.size() > room) {
            return oversized;
        }
    }
    const auto operations_size = in_.varint();
    const auto operations = operations_size ? in_.bytes(*operations_size) : std::nullopt;
    if (!operations) {
        return corrupt;
    }
    ByteReader counted(*operations);
    const auto operation_count = counted.varint();
    if (!operation_count) {
        return corrupt;
    }
    previous_end_ = row_.start_counter + *operation_count;
    row_.operations_offset = out.size();
    out.bytes(*operations);
    if (out.size() > room) {
        return oversized;
    }
    budget -= out.size();
    row_.bytes = out.written();
    row_.actors = row_actors_;
    row_.dependencies = row_dependencies_;
    row_.strings = row_strings_;
    return {};
}

// Notes the string whose text or identifier bytes are the last `size` bytes written.
void ChunkReader::add_string(std::size_t size, bool identifier) {
    row_strings_.push_back({static_cast<std::uint32_t>(scratch_.size() - size),
                            static_cast<std::uint32_t>(size), identifier});
    row_.identifiers += identifier ? 1 : 0;
}

}  // namespace orvella::crdt::detail
