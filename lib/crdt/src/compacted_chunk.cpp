#include "lib/crdt/src/compacted_chunk.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "lib/crdt/src/earlier_texts.hpp"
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

enum StringCode : std::uint64_t { identifier = 0, table_key = 1, extension = 2 };

// A text's code is its length plus this, in the layout whose texts may extend earlier ones.
constexpr std::uint64_t literal = 3;
constexpr std::uint64_t literal_before_extensions = 2;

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
                const RowOf& row_of, EarlierTexts& earlier_texts, Extensions extensions)
        : changes_(changes),
          decoded_(changes.size()),
          first_row_(first_row),
          row_of_(row_of),
          earlier_texts_(earlier_texts),
          extensions_(extensions) {}

    EncodedChunk write() {
        whole_.reserve(changes_.size());
        operations_offsets_.reserve(changes_.size());
        for (std::size_t index = 0; index < changes_.size(); ++index) {
            prefetch_change(index + prefetch_distance);
            // A decoded change drops its strings once applied: they are decoded again here,
            // without the operations, which a row copies as bytes.
            whole_.push_back(&with_strings(*changes_[index], decoded_[index]));
            collect(*whole_.back());
        }
        // A text a later chunk may extend is one the reader must keep, which it does only for
        // chunks of the extending layout.
        extending_ = extensions_ == Extensions::allowed && long_texts_;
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
        texts_out_.resize(keys_.size() + 1);
        for (std::size_t index = 0; index < changes_.size(); ++index) {
            prefetch_operations(index + prefetch_distance);
            write_row(index);
        }
        std::vector<const ByteWriter*> columns{&actors_out_,  &numbers_out_,     &dependencies_out_,
                                               &strings_out_, &identifiers_out_, &operations_out_};
        for (const ByteWriter& texts : texts_out_) {
            columns.push_back(&texts);
        }
        std::size_t size = out_.size();
        for (const ByteWriter* column : columns) {
            size += varint_size(column->size()) + column->size();
        }
        out_.reserve(size);
        for (const ByteWriter* column : columns) {
            out_.varint(column->size());
            out_.bytes(column->written());
        }
        return {out_.take(), extending_ ? ChunkLayout::extending : ChunkLayout::strings_apart};
    }

  private:
    // No number: for a string that is no short text, or a short text with no place (yet) in the
    // chunk's table.
    static constexpr std::uint32_t none = UINT32_MAX;

    // How `collect` found a string of the chunk's changes, kept in order so that writing the rows
    // neither parses identifiers nor looks texts up again: both were half of compacting a chunk.
    struct Classified {
        std::uint32_t text = none;  // among the distinct short texts, for one short enough
        bool identifier = false;
    };

    // Changes lie far apart in memory, and a chunk's work on each is too short for the processor
    // to reach the next one's fields on its own: waiting for them was a fifth of writing a chunk.
    static constexpr std::size_t prefetch_distance = 4;

    void prefetch_change(std::size_t index) const {
        if (index < changes_.size()) {
            const Change* change = changes_[index];
            __builtin_prefetch(&change->actors);
        }
    }

    void prefetch_operations(std::size_t index) const {
        if (index < changes_.size()) {
            __builtin_prefetch(canonical_bytes(*changes_[index], *whole_[index]).data() +
                               operations_offsets_[index]);
        }
    }

    void collect(const Change& change) {
        for (const ActorId& actor : change.actors) {
            actor_index(actor);
        }
        // Texts that recur within the chunk, field names above all, are listed once in its table.
        std::size_t strings_size = 0;
        for (const std::string_view text : change.strings()) {
            Classified& found = classified_.emplace_back();
            if (const auto uuid = canonical_uuid(text)) {
                found.identifier = true;
                identifiers_.push_back(*uuid);
            } else if (text.size() <= max_key_size) {
                found.text = short_text(text);
            } else {
                long_texts_ = long_texts_ || EarlierTexts::numbered(text);
            }
            strings_size += change_string_size(text, found.identifier);
        }
        operations_offsets_.push_back(operations_offset(change, strings_size));
    }

    // The distinct number of a short text; a text met a second time takes a place in the table.
    std::uint32_t short_text(std::string_view text) {
        const auto next = static_cast<std::uint32_t>(key_of_text_.size());
        const std::uint32_t distinct = texts_.insert(text, next);
        if (distinct == next) {
            key_of_text_.push_back(none);
        } else if (key_of_text_[distinct] == none) {
            key_of_text_[distinct] = static_cast<std::uint32_t>(keys_.size());
            keys_.push_back(text);
        }
        return distinct;
    }

    // The actor's place in the chunk's table, added when new. A run of changes is mostly one
    // actor's, so the actor asked last is compared before the table is looked up.
    std::uint32_t actor_index(const ActorId& actor) {
        if (last_actor_ != nullptr && *last_actor_ == actor) {
            return last_actor_index_;
        }
        const auto next = static_cast<std::uint32_t>(actors_.size());
        last_actor_index_ = actor_index_.insert(actor, next);
        if (last_actor_index_ == next) {
            actors_.push_back(&actor);
        }
        last_actor_ = &actor;
        return last_actor_index_;
    }

    // The row of a dependency: a change mostly depends on the one before it, which needs no
    // lookup.
    std::optional<std::uint64_t> row_of(const ChangeHash& dependency, std::size_t index) const {
        if (index > 0 && changes_[index - 1]->hash == dependency) {
            return first_row_ + index - 1;
        }
        return row_of_(dependency);
    }

    void write_row(std::size_t index) {
        const Change& change = *whole_[index];
        // A change decoded again here is freed with the chunk; the others outlive the save.
        text_lifetime_ = whole_[index] == changes_[index] ? EarlierTexts::Lifetime::outlives
                                                          : EarlierTexts::Lifetime::copied;
        const std::uint64_t row = first_row_ + index;
        actors_out_.varint(change.actors.size());
        for (const ActorId& actor : change.actors) {
            actors_out_.varint(actor_index(actor));
        }
        std::uint64_t& last_sequence = last_sequences_[actor_index(change.actors.front())];
        numbers_out_.varint(
            zigzag(static_cast<std::int64_t>(change.sequence - (last_sequence + 1))));
        last_sequence = change.sequence;
        numbers_out_.varint(
            zigzag(static_cast<std::int64_t>(change.start_counter - previous_end_)));
        previous_end_ = change.end_counter();
        dependencies_out_.varint(change.dependencies.size());
        for (const ChangeHash& dependency : change.dependencies) {
            const auto earlier = row_of(dependency, index);
            if (earlier && *earlier < row) {
                dependencies_out_.varint(row - *earlier);
            } else {
                dependencies_out_.varint(0);
                dependencies_out_.bytes(dependency.bytes);
            }
        }
        strings_out_.varint(change.strings().size());
        previous_key_ = none;
        for (const std::string_view text : change.strings()) {
            write_string(text);
        }
        // The change's own bytes, which a change decoded again views, or those read again.
        write_operations(
            canonical_bytes(*changes_[index], change).subspan(operations_offsets_[index]));
    }

    // A text goes to the column of the table key right before it in the row, as a field's value
    // follows its name: the values of one field sit together, and deflate finds their likeness.
    void write_string(std::string_view text) {
        const Classified& found = classified_[written_strings_++];
        const std::uint32_t after_key = std::exchange(previous_key_, none);
        if (found.identifier) {
            strings_out_.varint(identifier);
            identifiers_out_.bytes(identifiers_[written_identifiers_++]);
        } else if (found.text != none && key_of_text_[found.text] != none) {
            strings_out_.varint(table_key);
            strings_out_.varint(key_of_text_[found.text]);
            previous_key_ = key_of_text_[found.text];
        } else {
            const std::size_t column = after_key == none ? 0 : std::size_t{after_key} + 1;
            write_text(text, texts_out_[column]);
        }
    }

    // A long text that begins with one written before in the save names it and spells the rest.
    void write_text(std::string_view text, ByteWriter& texts) {
        if (!extending_) {
            strings_out_.varint(text.size() + literal_before_extensions);
            texts.bytes(bytes_of(text));
            return;
        }
        const bool numbered = EarlierTexts::numbered(text);
        const auto extended = numbered && extensions_ == Extensions::allowed
                                  ? earlier_texts_.extension_of(text)
                                  : std::nullopt;
        if (extended) {
            const std::string_view suffix = text.substr(extended->prefix_size);
            strings_out_.varint(extension);
            strings_out_.varint(extended->distance);
            strings_out_.varint(extended->prefix_size);
            strings_out_.varint(suffix.size());
            texts.bytes(bytes_of(suffix));
        } else {
            strings_out_.varint(text.size() + literal);
            texts.bytes(bytes_of(text));
        }
        if (numbered) {
            earlier_texts_.add(text, extended ? extended->depth : 0, text_lifetime_);
        }
    }

    // As the difference from the row before's operations where that is mostly zeros: rows that
    // differ only in growing counters and values then repeat byte for byte.
    void write_operations(std::span<const std::uint8_t> operations) {
        std::size_t zeros = 0;
        const bool same_size = operations.size() == previous_operations_.size();
        if (same_size) {
            difference_.resize(operations.size());
            const std::uint8_t* const previous = previous_operations_.data();
            std::uint8_t* const difference = difference_.data();
            for (std::size_t index = 0; index < operations.size(); ++index) {
                difference[index] = static_cast<std::uint8_t>(operations[index] - previous[index]);
                zeros += operations[index] == previous[index] ? 1 : 0;
            }
        }
        const bool as_difference =
            same_size && !operations.empty() && zeros * 2 >= operations.size();
        operations_out_.varint(operations.size() * 2 + (as_difference ? 1 : 0));
        operations_out_.bytes(as_difference ? std::span<const std::uint8_t>(difference_)
                                            : operations);
        previous_operations_ = operations;
    }

    std::span<const Change* const> changes_;
    std::vector<std::optional<Change>> decoded_;
    std::vector<const Change*> whole_;  // each change with its strings
    std::uint64_t first_row_;
    const RowOf& row_of_;
    EarlierTexts& earlier_texts_;
    Extensions extensions_;
    bool long_texts_ = false;  // a text of the chunk is long enough to be numbered
    bool extending_ = false;   // the chunk's layout, chosen once its strings are collected
    EarlierTexts::Lifetime text_lifetime_ = EarlierTexts::Lifetime::copied;  // of the row's texts
    ByteWriter out_;
    std::vector<const ActorId*> actors_;
    FlatIndex<ActorId, IdBytesHasher<ActorId>> actor_index_;
    const ActorId* last_actor_ = nullptr;
    std::uint32_t last_actor_index_ = 0;
    FlatIndex<std::string_view, TextHasher> texts_;  // each distinct short text, numbered
    std::vector<std::uint32_t> key_of_text_;         // by distinct text: its place in `keys_`
    std::vector<std::string_view> keys_;
    std::vector<Classified> classified_;           // every string of every row, in order
    std::vector<UuidBytes> identifiers_;           // of the identifier strings, in order
    std::vector<std::size_t> operations_offsets_;  // in each change's bytes
    std::size_t written_strings_ = 0;
    std::size_t written_identifiers_ = 0;
    std::vector<std::uint64_t> last_sequences_;
    std::uint64_t previous_end_ = 1;
    // The columns of the rows, in the order the content lists them.
    ByteWriter actors_out_;
    ByteWriter numbers_out_;
    ByteWriter dependencies_out_;
    ByteWriter strings_out_;  // each string's code: an identifier, a table key, or a text's length
    ByteWriter identifiers_out_;
    ByteWriter operations_out_;
    // The texts: those that follow no table key, then those that follow each key, by its place.
    std::vector<ByteWriter> texts_out_;
    std::uint32_t previous_key_ = none;  // the table key written just before, in this row
    std::span<const std::uint8_t> previous_operations_;  // in the bytes of the row before's change
    std::vector<std::uint8_t> difference_;
};

}  // namespace

EncodedChunk encode_chunk(std::span<const Change* const> changes, std::uint64_t first_row,
                          const RowOf& row_of, EarlierTexts& earlier_texts, Extensions extensions) {
    return ChunkWriter(changes, first_row, row_of, earlier_texts, extensions).write();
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
    if (layout_ == ChunkLayout::rows) {
        return true;
    }
    const bool apart = layout_ == ChunkLayout::strings_apart || layout_ == ChunkLayout::extending;
    const std::size_t columns = apart ? 6 + keys_.size() + 1 : 5;
    // Each column takes at least the byte of its length.
    if (columns > in_.remaining()) {
        return false;
    }
    columns_.reserve(columns);
    for (std::size_t index = 0; index < columns; ++index) {
        const auto size = in_.varint();
        const auto bytes = size ? in_.bytes(*size) : std::nullopt;
        if (!bytes) {
            return false;
        }
        columns_.emplace_back(*bytes);
    }
    actors_in_ = &columns_[0];
    numbers_in_ = &columns_[1];
    dependencies_in_ = &columns_[2];
    strings_in_ = &columns_[3];
    identifiers_in_ = apart ? &columns_[4] : strings_in_;
    operations_in_ = apart ? &columns_[5] : &columns_[4];
    if (apart) {
        texts_in_ = std::span(columns_).subspan(6);
    }
    return in_.at_end();
}

bool ChunkReader::complete() const noexcept {
    return std::all_of(columns_.begin(), columns_.end(),
                       [](const ByteReader& column) { return column.at_end(); });
}

Result<void, Error> ChunkReader::next(const EarlierRow& earlier, std::uint64_t& budget) {
    // Rows are built in reused room, which the caller copies from.
    const std::uint64_t room = std::min(budget, max_row_size);
    scratch_.clear();
    row_actors_.clear();
    row_dependencies_.clear();
    row_strings_.clear();
    row_texts_.clear();
    row_ = ChangeParts{};
    previous_key_ = 0;
    if (!read_actors_and_counters()) {
        return corrupt;
    }
    if (auto read = read_dependencies(earlier, room); !read) {
        return read;
    }
    if (auto read = read_strings(room); !read) {
        return read;
    }
    if (!read_operations()) {
        return corrupt;
    }
    if (scratch_.size() > room) {
        return oversized;
    }
    budget -= scratch_.size();
    row_.bytes = scratch_.written();
    row_.actors = row_actors_;
    row_.dependencies = row_dependencies_;
    row_.strings = row_strings_;
    return {};
}

bool ChunkReader::read_actors_and_counters() {
    ByteWriter& out = scratch_;
    std::uint64_t actors = 0;
    if (!copy_count(*actors_in_, actors) || actors == 0) {
        return false;
    }
    std::size_t author = 0;
    for (std::uint64_t index = 0; index < actors; ++index) {
        std::uint64_t actor = 0;
        if (!actors_in_->varint(actor) || actor >= actors_.size()) {
            return false;
        }
        author = index == 0 ? static_cast<std::size_t>(actor) : author;
        row_actors_.push_back(actors_[static_cast<std::size_t>(actor)]);
        out.bytes(row_actors_.back().bytes);
    }
    std::uint64_t sequence = 0;
    std::uint64_t start = 0;
    if (!numbers_in_->varint(sequence) || !numbers_in_->varint(start)) {
        return false;
    }
    // Numbers wrap here; the change's own reading refuses any out of range.
    last_sequences_[author] += 1 + static_cast<std::uint64_t>(unzigzag(sequence));
    row_.sequence = last_sequences_[author];
    row_.start_counter = previous_end_ + static_cast<std::uint64_t>(unzigzag(start));
    out.varint(row_.sequence);
    out.varint(row_.start_counter);
    return true;
}

Result<void, Error> ChunkReader::read_dependencies(const EarlierRow& earlier, std::uint64_t room) {
    std::uint64_t dependencies = 0;
    if (!copy_count(*dependencies_in_, dependencies)) {
        return corrupt;
    }
    for (std::uint64_t index = 0; index < dependencies; ++index) {
        std::uint64_t distance = 0;
        if (!dependencies_in_->varint(distance)) {
            return corrupt;
        }
        ChangeHash& hash = row_dependencies_.emplace_back();
        if (distance == 0) {
            const auto bytes = dependencies_in_->bytes(hash.bytes.size());
            if (!bytes) {
                return corrupt;
            }
            std::copy(bytes->begin(), bytes->end(), hash.bytes.begin());
        } else if (const auto found = earlier(distance)) {
            hash = *found;
        } else {
            return corrupt;
        }
        scratch_.bytes(hash.bytes);
        if (scratch_.size() > room) {
            return oversized;
        }
    }
    return {};
}

// Inline: once for every string of every row.
inline bool ChunkReader::read_string() {
    ByteReader& in = *strings_in_;
    std::uint64_t code = 0;
    if (!in.varint(code)) {
        return false;
    }
    if (code == identifier) {
        previous_key_ = 0;
        const auto uuid = identifiers_in_->bytes(UuidBytes{}.size());
        if (!uuid) {
            return false;
        }
        scratch_.varint(0);
        scratch_.bytes(*uuid);
        add_string(uuid->size(), true);
        return true;
    }
    const bool extending = layout_ == ChunkLayout::extending;
    if (extending && code == extension) {
        return read_extension();
    }
    std::uint64_t key = 0;
    const std::uint64_t first_literal = extending ? literal : literal_before_extensions;
    const auto text = code != table_key ? text_source().bytes(code - first_literal)
                      : in.varint(key) && key < keys_.size() ? std::optional(keys_[key])
                                                             : std::nullopt;
    previous_key_ = code == table_key ? key + 1 : 0;
    if (!text) {
        return false;
    }
    const bool as_identifier = write_change_string(scratch_, text_of(*text));
    add_string(as_identifier ? UuidBytes{}.size() : text->size(), as_identifier);
    if (extending && earlier_texts_ != nullptr && EarlierTexts::numbered(text_of(*text))) {
        number_text(text_of(*text), 0);
    }
    return true;
}

// The texts of the row are checked against the room left as they grow (see `read_strings`);
// a prefix is at most the window's size, so it is copied before that check.
bool ChunkReader::read_extension() {
    ByteReader& in = *strings_in_;
    std::uint64_t distance = 0;
    std::uint64_t prefix = 0;
    std::uint64_t suffix = 0;
    if (!in.varint(distance) || !in.varint(prefix) || !in.varint(suffix)) {
        return false;
    }
    const auto spelled = text_source().bytes(suffix);
    previous_key_ = 0;
    // The writer names earlier texts only for long ones, so no other text is spelled this way.
    if (!spelled || prefix + suffix <= long_text_size) {
        return false;
    }
    const std::size_t size = static_cast<std::size_t>(prefix + suffix);
    std::optional<EarlierTexts::Earlier> earlier;
    if (earlier_texts_ != nullptr) {
        earlier = earlier_texts_->back(distance);
        if (!earlier || prefix > earlier->text.size() || earlier->depth >= max_extension_depth) {
            return false;
        }
    }
    scratch_.varint(size + 1);
    if (earlier) {
        scratch_.bytes(bytes_of(earlier->text.substr(0, prefix)));
    } else {
        // Read again for what a row spells apart, which no text is (see `read_saved_change`).
        scratch_.zeros(static_cast<std::size_t>(prefix));
    }
    scratch_.bytes(*spelled);
    add_string(size, false);
    extended_ = true;
    if (earlier) {
        number_text(text_of(scratch_.written().last(size)), earlier->depth + 1);
    }
    return true;
}

Result<void, Error> ChunkReader::read_strings(std::uint64_t room) {
    std::uint64_t strings = 0;
    if (!copy_count(*strings_in_, strings)) {
        return corrupt;
    }
    for (std::uint64_t index = 0; index < strings; ++index) {
        if (!read_string()) {
            return corrupt;
        }
        // Table keys expand: the budget is checked as the bytes grow, not only at the end.
        if (scratch_.size() > room) {
            return oversized;
        }
    }
    return {};
}

bool ChunkReader::read_operations() {
    std::uint64_t size = 0;
    const auto operations = layout_ != ChunkLayout::rows ? column_operations()
                            : in_.varint(size)           ? in_.bytes(size)
                                                         : std::nullopt;
    std::uint64_t operation_count = 0;
    if (!operations || !ByteReader(*operations).varint(operation_count)) {
        return false;
    }
    previous_end_ = row_.start_counter + operation_count;
    row_.operations_offset = scratch_.size();
    scratch_.bytes(*operations);
    return true;
}

std::optional<std::span<const std::uint8_t>> ChunkReader::column_operations() {
    std::uint64_t code = 0;
    const auto bytes =
        operations_in_->varint(code) ? operations_in_->bytes(code / 2) : std::nullopt;
    if (!bytes) {
        return std::nullopt;
    }
    operations_.assign(bytes->begin(), bytes->end());
    if (code % 2 == 1) {
        if (previous_operations_.size() != operations_.size()) {
            return std::nullopt;
        }
        for (std::size_t index = 0; index < operations_.size(); ++index) {
            operations_[index] =
                static_cast<std::uint8_t>(operations_[index] + previous_operations_[index]);
        }
    }
    previous_operations_.assign(operations_.begin(), operations_.end());
    return std::span<const std::uint8_t>(operations_);
}

ByteReader& ChunkReader::text_source() {
    return texts_in_.empty() ? *strings_in_ : texts_in_[static_cast<std::size_t>(previous_key_)];
}

// Reads a count of items each at least a byte long, bounded by what is left, and writes it.
bool ChunkReader::copy_count(ByteReader& in, std::uint64_t& count) {
    if (!in.varint(count) || count > in.remaining()) {
        return false;
    }
    scratch_.varint(count);
    return true;
}

void ChunkReader::number_text(std::string_view text, std::uint32_t depth) {
    row_texts_.reserve(row_texts_.size() + 1);
    SharedLongText* const shared = SharedLongText::make(text);
    row_texts_.emplace_back(shared);
    row_strings_.back().shared = shared;
    earlier_texts_->add(*shared, depth);
}

// Notes the string whose text or identifier bytes are the last `size` bytes written.
void ChunkReader::add_string(std::size_t size, bool identifier) {
    row_strings_.push_back({static_cast<std::uint32_t>(scratch_.size() - size),
                            static_cast<std::uint32_t>(size), identifier});
    row_.identifiers += identifier ? 1 : 0;
}

}  // namespace orvella::crdt::detail
