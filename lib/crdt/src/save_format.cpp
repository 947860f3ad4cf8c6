#include "lib/crdt/src/save_format.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "lib/crdt/src/deflate.hpp"

namespace orvella::crdt::detail {

namespace {

constexpr std::array<std::uint8_t, 4> magic{'O', 'R', 'V', 'D'};
constexpr std::uint8_t format_version = 1;
// Deflate expands at most about 1032 times; anything claiming more is not a deflate stream.
constexpr std::uint64_t max_inflate_ratio = 1032;
constexpr std::uint64_t max_record_size = std::uint64_t{1} << 31;
// Blocks stay small enough to inflate without a large allocation.
constexpr std::size_t max_block_size = 1 << 20;

enum class Record : std::uint8_t { change, deflated_change, deflated_block };

// A deflated payload: its inflated size, its deflated size, the deflated bytes.
struct Deflated {
    std::uint64_t size = 0;
    std::span<const std::uint8_t> bytes;
};

std::optional<Deflated> read_deflated(ByteReader& in) {
    const auto size = in.varint();
    const auto deflated_size = in.varint();
    const auto bytes = deflated_size ? in.bytes(*deflated_size) : std::nullopt;
    if (!size || !bytes || *size > max_record_size ||
        *size > bytes->size() * max_inflate_ratio + 64) {
        return std::nullopt;
    }
    return Deflated{*size, *bytes};
}

Result<SharedChange, Error> read_plain_change(ByteReader& in) {
    const auto size = in.varint();
    const auto bytes = size ? in.bytes(*size) : std::nullopt;
    if (!bytes) {
        return Unexpected{Error{Error::Code::corrupt_data}};
    }
    return decode_change(std::vector<std::uint8_t>(bytes->begin(), bytes->end()), {});
}

Result<void, Error> read_block(std::span<const std::uint8_t> block,
                               std::vector<SharedChange>& changes) {
    ByteReader in(block);
    while (!in.at_end()) {
        auto change = read_plain_change(in);
        if (!change) {
            return Unexpected{change.error()};
        }
        changes.push_back(std::move(*change));
    }
    return {};
}

Result<void, Error> read_record(ByteReader& in, std::vector<SharedChange>& changes) {
    const auto corrupt = Unexpected{Error{Error::Code::corrupt_data}};
    const auto record = in.byte();
    if (!record) {
        return corrupt;
    }
    if (*record == static_cast<std::uint8_t>(Record::change)) {
        auto change = read_plain_change(in);
        if (!change) {
            return Unexpected{change.error()};
        }
        changes.push_back(std::move(*change));
        return {};
    }
    if (*record != static_cast<std::uint8_t>(Record::deflated_change) &&
        *record != static_cast<std::uint8_t>(Record::deflated_block)) {
        return corrupt;
    }
    const auto deflated = read_deflated(in);
    auto inflated = deflated ? inflate_bytes(deflated->bytes, deflated->size) : std::nullopt;
    if (!inflated) {
        return corrupt;
    }
    if (*record == static_cast<std::uint8_t>(Record::deflated_block)) {
        return read_block(*inflated, changes);
    }
    auto change =
        decode_change(std::move(*inflated),
                      std::vector<std::uint8_t>(deflated->bytes.begin(), deflated->bytes.end()));
    if (!change) {
        return Unexpected{change.error()};
    }
    changes.push_back(std::move(*change));
    return {};
}

}  // namespace

SaveWriter::SaveWriter() {
    out_.bytes(magic);
    out_.byte(format_version);
}

void SaveWriter::add(const Change& change) {
    if (change.compressed.empty()) {
        block_.push_back(&change);
        block_size_ += change.bytes.size();
        if (block_size_ >= max_block_size) {
            flush_block();
        }
        return;
    }
    flush_block();
    out_.byte(static_cast<std::uint8_t>(Record::deflated_change));
    out_.varint(change.bytes.size());
    out_.varint(change.compressed.size());
    out_.bytes(change.compressed);
}

std::vector<std::uint8_t> SaveWriter::finish() {
    flush_block();
    return out_.take();
}

void SaveWriter::flush_block() {
    ByteWriter block;
    for (const Change* change : block_) {
        block.varint(change->bytes.size());
        block.bytes(change->bytes);
    }
    const std::vector<std::uint8_t> plain = block.take();
    const std::vector<std::uint8_t> deflated =
        block_.size() > 1 ? deflate_bytes(plain) : std::vector<std::uint8_t>{};
    if (!deflated.empty() && deflated.size() < plain.size()) {
        out_.byte(static_cast<std::uint8_t>(Record::deflated_block));
        out_.varint(plain.size());
        out_.varint(deflated.size());
        out_.bytes(deflated);
    } else {
        for (const Change* change : block_) {
            out_.byte(static_cast<std::uint8_t>(Record::change));
            out_.varint(change->bytes.size());
            out_.bytes(change->bytes);
        }
    }
    block_.clear();
    block_size_ = 0;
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
        if (auto read = read_record(in, changes); !read) {
            return Unexpected{read.error()};
        }
    }
    return changes;
}

}  // namespace orvella::crdt::detail
