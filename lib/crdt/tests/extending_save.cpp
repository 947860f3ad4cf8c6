/*
 * Spells a save by hand, column by column, so a test can claim distances and prefixes freely.
 * `extending_save` writes the header and frames the chunks, and `chunk_of` fills each one. What
 * links chunks is the running row number: field names, dependencies and the opening number of a
 * chunk follow from it.
 */
#include "lib/crdt/tests/extending_save.hpp"

#include <span>

#include "lib/crdt/src/byte_io.hpp"

namespace orvella::crdt::testing {

namespace {

std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Sequence numbers and counters are written as distances from what the chunk read last, which
// starts at nothing for every chunk.
std::vector<std::uint8_t> chunk_of(const std::vector<SpelledText>& texts, std::uint64_t first,
                                   const ActorId& actor) {
    detail::ByteWriter content;
    content.varint(1);
    content.bytes(actor.bytes);
    content.varint(texts.size());
    for (std::size_t index = 0; index < texts.size(); ++index) {
        const std::string key = "f" + std::to_string(first + index);
        content.varint(key.size());
        content.bytes(bytes_of(key));
    }
    detail::ByteWriter actors;
    detail::ByteWriter numbers;
    detail::ByteWriter dependencies;
    detail::ByteWriter strings;
    detail::ByteWriter operations;
    // Sized once, since `columns` later keeps pointers to these elements.
    std::vector<detail::ByteWriter> by_key(texts.size());
    for (std::size_t index = 0; index < texts.size(); ++index) {
        const SpelledText& text = texts[index];
        const std::uint64_t row = first + index;
        actors.varint(1);
        actors.varint(0);
        // The first row of a chunk is `row` changes past the nothing the chunk starts from.
        numbers.varint(index == 0 ? row * 2 : 0);
        // Equal to the number before it, because each change makes one operation; a chunk starting
        // at row 3 writes 6 twice, then zeros.
        numbers.varint(index == 0 ? row * 2 : 0);
        // Only row 0 of the whole save has no predecessor; a later chunk's first row still depends
        // on the row before it.
        dependencies.varint(row == 0 ? 0 : 1);
        if (row > 0) {
            dependencies.varint(1);
        }
        strings.varint(2);
        strings.varint(1);  // the field, a table key
        // Counted within the chunk, as the key table is.
        strings.varint(index);
        if (!text.distance) {
            // Shifted by 3 to keep clear of the marks 1 and 2: a whole "abc" writes 6.
            strings.varint(text.spelled.size() + 3);
        } else {
            strings.varint(2);
            strings.varint(*text.distance);
            strings.varint(text.prefix);
            strings.varint(text.spelled.size());
        }
        by_key[index].bytes(bytes_of(text.spelled));
        // One operation: put on the root at the first string the second, overwriting nothing.
        operations.varint(14);
        operations.bytes(std::vector<std::uint8_t>{1, 0, 0, 0, 0, 1, 0});
    }
    // Empty columns still take their place in the order, as a length of 0.
    const detail::ByteWriter no_texts;
    const detail::ByteWriter no_identifiers;
    std::vector<const detail::ByteWriter*> columns{
        &actors, &numbers, &dependencies, &strings, &no_identifiers, &operations, &no_texts};
    for (const detail::ByteWriter& texts_of_key : by_key) {
        columns.push_back(&texts_of_key);
    }
    for (const detail::ByteWriter* column : columns) {
        content.varint(column->size());
        content.bytes(column->written());
    }
    return content.take();
}

}  // namespace

std::vector<std::uint8_t> extending_save(const std::vector<std::vector<SpelledText>>& chunks,
                                         const ActorId& actor) {
    constexpr std::uint8_t stored_extending_chunk = 9;
    detail::ByteWriter save;
    save.bytes(std::vector<std::uint8_t>{'O', 'R', 'V', 'D', 5});
    std::uint64_t first = 0;
    for (const std::vector<SpelledText>& texts : chunks) {
        const auto content = chunk_of(texts, first, actor);
        save.byte(stored_extending_chunk);
        save.varint(content.size());
        save.bytes(content);
        // After chunks of two and three texts the next starts at row 5, with field "f5".
        first += texts.size();
    }
    return save.take();
}

}  // namespace orvella::crdt::testing
