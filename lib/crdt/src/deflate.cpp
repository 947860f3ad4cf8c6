#include "lib/crdt/src/deflate.hpp"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <memory>

namespace orvella::crdt::detail {

namespace {

// What a save compacts once is read by every later load and copied by every later save;
// libdeflate's level 4 deflates people and their notes 5% smaller than zlib's greedy matcher with
// its chains doubled did, a workspace 3%, in about the same time (a run of tiny changes, a number
// under a key each, 20% larger). Its level 6 takes 4% more off a log of short notes, but doubles
// a first save (bench/results.md). The fast effort, for the trailing chunk the next save encodes
// again and for a large change, is zlib's level 1 as it stands.
constexpr int thorough_level = 4;
constexpr int fast_level = 1;
constexpr int raw_window_bits = -15;
// Shorter streams are deflated with the format's fixed codes. Codes of their own make a change
// sent alone (a few hundred bytes of text) 10 to 20% smaller, but building their tables took half
// of inflating it, and inflating over a third of applying it.
constexpr std::size_t fixed_codes_below = 512;
constexpr std::uint64_t typical_ratio = 8;
constexpr std::uint64_t initial_room = 4096;
// zlib decodes with its fast loop only while this much output room is left, and symbol by symbol
// after that: room this far past the claimed size keeps a short stream on the fast loop to its
// end.
constexpr std::uint64_t fast_loop_room = 258;

struct FreeCompressor {
    void operator()(libdeflate_compressor* compressor) const {
        libdeflate_free_compressor(compressor);
    }
};

std::vector<std::uint8_t> deflate_thoroughly(std::span<const std::uint8_t> input) {
    thread_local const std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(
        libdeflate_alloc_compressor(thorough_level));
    if (!compressor) {
        return {};
    }
    std::vector<std::uint8_t> output(
        libdeflate_deflate_compress_bound(compressor.get(), input.size()));
    const std::size_t size = libdeflate_deflate_compress(
        compressor.get(), input.data(), input.size(), output.data(), output.size());
    output.resize(size);
    return output;
}

}  // namespace

std::vector<std::uint8_t> deflate_bytes(std::span<const std::uint8_t> input, DeflateEffort effort) {
    // A short stream is deflated alike either way, with the format's fixed codes.
    if (effort == DeflateEffort::thorough && input.size() >= fixed_codes_below) {
        return deflate_thoroughly(input);
    }
    z_stream stream{};
    const int strategy = input.size() < fixed_codes_below ? Z_FIXED : Z_DEFAULT_STRATEGY;
    if (deflateInit2(&stream, fast_level, Z_DEFLATED, raw_window_bits, 8, strategy) != Z_OK) {
        return {};
    }
    std::vector<std::uint8_t> output(deflateBound(&stream, static_cast<uLong>(input.size())));
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    const int status = deflate(&stream, Z_FINISH);
    output.resize(stream.total_out);
    deflateEnd(&stream);
    return status == Z_STREAM_END ? output : std::vector<std::uint8_t>{};
}

namespace {

// One inflater per thread, reset for each stream: setting one up allocates and clears its state,
// which took as long as inflating the few hundred bytes of a change received alone.
class Inflater {
  public:
    Inflater() : ready_(inflateInit2(&stream_, raw_window_bits) == Z_OK) {}
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater() {
        if (ready_) {
            inflateEnd(&stream_);
        }
    }

    // The stream, ready for new input; nothing when zlib could not set it up.
    z_stream* fresh() {
        if (!ready_ || inflateReset(&stream_) != Z_OK) {
            return nullptr;
        }
        return &stream_;
    }

  private:
    z_stream stream_{};
    bool ready_;
};

// Room of exactly `size` bytes: `resize` past the capacity would double it, and a load keeps the
// room of its chunks to the end, at twice their content when one chunk is a little larger than
// the one before.
void grow_exactly(std::vector<std::uint8_t>& room, std::size_t size) {
    if (size > room.capacity()) {
        std::vector<std::uint8_t> larger;
        larger.reserve(size);
        larger.assign(room.begin(), room.end());
        room.swap(larger);
    }
    room.resize(size);
}

}  // namespace

std::optional<std::span<const std::uint8_t>> inflate_bytes(std::span<const std::uint8_t> input,
                                                           std::uint64_t expected_size,
                                                           std::vector<std::uint8_t>& room) {
    thread_local Inflater inflater;
    z_stream* const reset = inflater.fresh();
    if (reset == nullptr) {
        return std::nullopt;
    }
    z_stream& stream = *reset;
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    // The first allocation is bounded by the input, not by the size it claims; the output grows
    // up to the claimed size only as the stream really produces it. Room past the claim lets the
    // stream reach its end marker, or show that it runs longer.
    const std::uint64_t limit = expected_size + fast_loop_room;
    const auto writable = [&] {
        return static_cast<std::size_t>(std::min<std::uint64_t>(room.size(), limit));
    };
    const auto first_room = static_cast<std::size_t>(
        std::min<std::uint64_t>(limit, input.size() * typical_ratio + initial_room));
    if (room.size() < first_room) {
        grow_exactly(room, first_room);
    }
    stream.next_out = room.data();
    stream.avail_out = static_cast<uInt>(writable());
    int status = Z_OK;
    while (true) {
        // All the input is here: zlib keeps no window of its own then, unless the room runs out.
        status = inflate(&stream, Z_FINISH);
        // Short of room, zlib stops with the room full; anything else ends the stream or fails.
        if ((status != Z_OK && status != Z_BUF_ERROR) || stream.avail_out != 0) {
            break;
        }
        const std::size_t filled = writable();
        if (filled >= limit) {
            status = Z_DATA_ERROR;  // more than the claimed size
            break;
        }
        grow_exactly(room, static_cast<std::size_t>(
                               std::min<std::uint64_t>(limit, std::uint64_t{filled} * 2)));
        stream.next_out = room.data() + filled;
        stream.avail_out = static_cast<uInt>(writable() - filled);
    }
    const bool complete =
        status == Z_STREAM_END && stream.avail_in == 0 && stream.total_out == expected_size;
    if (!complete) {
        return std::nullopt;
    }
    return std::span<const std::uint8_t>(room).first(static_cast<std::size_t>(expected_size));
}

}  // namespace orvella::crdt::detail
