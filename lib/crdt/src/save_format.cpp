#include "lib/crdt/src/save_format.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "lib/crdt/src/deflate.hpp"
#include "lib/crdt/src/flat_index.hpp"
#include "lib/crdt/src/keyed_hash.hpp"

namespace orvella::crdt::detail {

namespace {

constexpr std::array<std::uint8_t, 4> magic{'O', 'R', 'V', 'D'};
constexpr std::uint8_t format_version = 1;
// Deflate expands at most about 1032 times; anything claiming more is not a deflate stream.
constexpr std::uint64_t max_inflate_ratio = 1032;
constexpr std::uint64_t max_record_size = std::uint64_t{1} << 31;
// Blocks are written up to this size, so inflating one needs no large allocation.
constexpr std::size_t max_block_size = 1 << 20;
// Saves written before blocks were capped strictly may run past the cap by one change.
constexpr std::uint64_t max_read_block_size = 2 * max_block_size;
// Honest saves inflate a few times over; a long text of one repeated character inflates more,
// which the allowance covers. Beyond that, inflated bytes (each decoded and applied) stay within
// a fixed multiple of the input, so a small save cannot make a large document.
constexpr std::uint64_t inflate_allowance = 8 << 20;
constexpr std::uint64_t max_overall_inflate_ratio = 32;

enum class Record : std::uint8_t { change, deflated_change, deflated_block };

const auto corrupt = Unexpected{Error{Error::Code::corrupt_data}};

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

class SaveReader {
  public:
    SaveReader(std::size_t input_size, const HeldChange& held)
        : inflate_left_(inflate_allowance + max_overall_inflate_ratio * input_size), held_(held) {}

    Result<void, Error> read_record(ByteReader& in) {
        const auto record = in.byte();
        if (!record) {
            return corrupt;
        }
        if (*record == static_cast<std::uint8_t>(Record::change)) {
            return read_plain_change(in);
        }
        if (*record != static_cast<std::uint8_t>(Record::deflated_change) &&
            *record != static_cast<std::uint8_t>(Record::deflated_block)) {
            return corrupt;
        }
        const bool block = *record == static_cast<std::uint8_t>(Record::deflated_block);
        const auto deflated = read_deflated(in);
        if (!deflated || (block && deflated->size > max_read_block_size)) {
            return corrupt;
        }
        if (deflated->size > inflate_left_) {
            return Unexpected{Error{Error::Code::oversized_data}};
        }
        inflate_left_ -= deflated->size;
        auto inflated = inflate_bytes(deflated->bytes, deflated->size);
        if (!inflated) {
            return corrupt;
        }
        if (block) {
            return read_block(*inflated);
        }
        const std::span<const std::uint8_t> bytes(*inflated);
        return take(bytes, deflated->bytes, std::move(*inflated));
    }

    std::vector<SharedChange> changes() && { return std::move(changes_); }

  private:
    Result<void, Error> read_plain_change(ByteReader& in) {
        const auto size = in.varint();
        const auto bytes = size ? in.bytes(*size) : std::nullopt;
        if (!bytes) {
            return corrupt;
        }
        return take(*bytes, {}, {});
    }

    Result<void, Error> read_block(std::span<const std::uint8_t> block) {
        ByteReader in(block);
        while (!in.at_end()) {
            if (auto read = read_plain_change(in); !read) {
                return read;
            }
        }
        return {};
    }

    // Decodes a change unless it was seen already: copies cost a hash, never a decode.
    // `inflated`, when not empty, holds `bytes` and becomes the change's own.
    Result<void, Error> take(std::span<const std::uint8_t> bytes,
                             std::span<const std::uint8_t> compressed,
                             std::vector<std::uint8_t> inflated) {
        const ChangeHash hash = hash_change_bytes(bytes);
        const auto next = static_cast<std::uint32_t>(changes_.size());
        if (held_(hash) || seen_.insert(hash, next) != next) {
            return {};
        }
        if (inflated.empty()) {
            inflated.assign(bytes.begin(), bytes.end());
        }
        auto change =
            decode_change(std::move(inflated), {compressed.begin(), compressed.end()}, hash);
        if (!change) {
            return Unexpected{change.error()};
        }
        changes_.push_back(std::move(*change));
        return {};
    }

    std::uint64_t inflate_left_;
    const HeldChange& held_;
    FlatIndex<ChangeHash, IdBytesHasher<ChangeHash>> seen_;
    std::vector<SharedChange> changes_;
};

}  // namespace

SaveWriter::SaveWriter() {
    out_.bytes(magic);
    out_.byte(format_version);
}

void SaveWriter::add(const Change& change) {
    // Room for the change and its length in front.
    const std::size_t entry_size = change.bytes.size() + 10;
    if (change.compressed.empty() && entry_size <= max_block_size) {
        if (block_size_ + entry_size > max_block_size) {
            flush_block();
        }
        block_.push_back(&change);
        block_size_ += entry_size;
        return;
    }
    flush_block();
    if (change.compressed.empty()) {
        out_.byte(static_cast<std::uint8_t>(Record::change));
        out_.varint(change.bytes.size());
        out_.bytes(change.bytes);
        return;
    }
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

Result<std::vector<SharedChange>, Error> read_save(std::span<const std::uint8_t> bytes,
                                                   const HeldChange& held) {
    if (bytes.size() < magic.size() + 1 || !std::equal(magic.begin(), magic.end(), bytes.begin())) {
        return corrupt;
    }
    if (bytes[magic.size()] != format_version) {
        return Unexpected{Error{Error::Code::unsupported_format}};
    }
    ByteReader in(bytes.subspan(magic.size() + 1));
    SaveReader reader(bytes.size(), held);
    while (!in.at_end()) {
        if (auto read = reader.read_record(in); !read) {
            return Unexpected{read.error()};
        }
    }
    return std::move(reader).changes();
}

}  // namespace orvella::crdt::detail
