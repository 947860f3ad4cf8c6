#include "lib/crdt/src/save_format.hpp"

#include <algorithm>
#include <array>

#include "lib/crdt/src/byte_io.hpp"
#include "lib/crdt/src/deflate.hpp"

namespace orvella::crdt::detail {

namespace {

constexpr std::array<std::uint8_t, 4> magic{'O', 'R', 'V', 'D'};
constexpr std::uint8_t format_version = 1;
// Deflate expands at most about 1032 times; anything claiming more is not a deflate stream.
constexpr std::uint64_t max_inflate_ratio = 1032;
constexpr std::uint64_t max_change_size = std::uint64_t{1} << 31;

enum class Storage : std::uint8_t { raw, deflated };

Result<SharedChange, Error> read_change(ByteReader& in) {
    const auto corrupt = Unexpected{Error{Error::Code::corrupt_data}};
    const auto storage = in.byte();
    const auto size = in.varint();
    if (!storage || !size || *size > max_change_size) {
        return corrupt;
    }
    if (*storage == static_cast<std::uint8_t>(Storage::raw)) {
        const auto bytes = in.bytes(*size);
        if (!bytes) {
            return corrupt;
        }
        return decode_change(std::vector<std::uint8_t>(bytes->begin(), bytes->end()), {});
    }
    if (*storage != static_cast<std::uint8_t>(Storage::deflated)) {
        return corrupt;
    }
    const auto compressed_size = in.varint();
    const auto compressed = compressed_size ? in.bytes(*compressed_size) : std::nullopt;
    if (!compressed || *size > compressed->size() * max_inflate_ratio + 64) {
        return corrupt;
    }
    auto bytes = inflate_bytes(*compressed, *size);
    if (!bytes) {
        return corrupt;
    }
    return decode_change(std::move(*bytes),
                         std::vector<std::uint8_t>(compressed->begin(), compressed->end()));
}

}  // namespace

SaveWriter::SaveWriter() {
    out_.bytes(magic);
    out_.byte(format_version);
}

void SaveWriter::add(const Change& change) {
    if (change.compressed.empty()) {
        out_.byte(static_cast<std::uint8_t>(Storage::raw));
        out_.varint(change.bytes.size());
        out_.bytes(change.bytes);
        return;
    }
    out_.byte(static_cast<std::uint8_t>(Storage::deflated));
    out_.varint(change.bytes.size());
    out_.varint(change.compressed.size());
    out_.bytes(change.compressed);
}

Result<std::vector<SharedChange>, Error> read_save(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < magic.size() + 1 || !std::equal(magic.begin(), magic.end(), bytes.begin())) {
        return Unexpected{Error{Error::Code::corrupt_data}};
    }
    if (bytes[magic.size()] != format_version) {
        return Unexpected{Error{Error::Code::unsupported_format}};
    }
    ByteReader in(bytes.subspan(magic.size() + 1));
    std::vector<SharedChange> changes;
    while (!in.at_end()) {
        auto change = read_change(in);
        if (!change) {
            return Unexpected{change.error()};
        }
        changes.push_back(std::move(*change));
    }
    return changes;
}

}  // namespace orvella::crdt::detail
