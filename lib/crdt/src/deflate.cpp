#include "lib/crdt/src/deflate.hpp"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

namespace orvella::crdt::detail {

namespace {

// What every later load reads again is deflated once with libdeflate's level 10, its first level
// that searches for the cheapest parse: on a log of short notes (33 chunks, 6.8 MB) it takes 13%
// off level 4 and every other shape 9 to 13%, at ten times its time (29 against 3 ms a chunk),
// where levels 6 to 9 take 3 to 8% off; 11 and 12 take 0.3% more at 1.2 and 1.4 times level 10's
// time (bench/results.md). A save pays that for one chunk at most: chunks are first deflated
// with level 1, twice as fast as zlib's level 1 and 2% smaller, and later saves deflate them again.
constexpr int thorough_level = 10;
constexpr int quick_level = 1;
// An empty stored block, not the last: the stream's first bit clear, its type 00, the rest of
// its byte padding, then its length 0 and that length's complement. zlib writes one only when
// flushed and libdeflate never, so no stream deflated whole begins with it.
constexpr std::array<std::uint8_t, 5> quick_mark{0x00, 0x00, 0x00, 0xFF, 0xFF};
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

using Compressor = std::unique_ptr<libdeflate_compressor, FreeCompressor>;

// `prefix`, then the deflated stream; nothing when the compressor could not be made.
std::vector<std::uint8_t> deflate_with(libdeflate_compressor* compressor,
                                       std::span<const std::uint8_t> input,
                                       std::span<const std::uint8_t> prefix) {
    if (compressor == nullptr) {
        return {};
    }
    std::vector<std::uint8_t> output(prefix.size() +
                                     libdeflate_deflate_compress_bound(compressor, input.size()));
    std::ranges::copy(prefix, output.begin());
    const std::size_t size =
        libdeflate_deflate_compress(compressor, input.data(), input.size(),
                                    output.data() + prefix.size(), output.size() - prefix.size());
    output.resize(prefix.size() + size);
    return output;
}

std::vector<std::uint8_t> deflate_with_fixed_codes(std::span<const std::uint8_t> input,
                                                   std::span<const std::uint8_t> prefix) {
    z_stream stream{};
    if (deflateInit2(&stream, quick_level, Z_DEFLATED, raw_window_bits, 8, Z_FIXED) != Z_OK) {
        return {};
    }
    std::vector<std::uint8_t> output(prefix.size() +
                                     deflateBound(&stream, static_cast<uLong>(input.size())));
    std::ranges::copy(prefix, output.begin());
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = output.data() + prefix.size();
    stream.avail_out = static_cast<uInt>(output.size() - prefix.size());
    const int status = deflate(&stream, Z_FINISH);
    output.resize(prefix.size() + stream.total_out);
    deflateEnd(&stream);
    return status == Z_STREAM_END ? output : std::vector<std::uint8_t>{};
}

}  // namespace

std::vector<std::uint8_t> deflate_bytes(std::span<const std::uint8_t> input, DeflateEffort effort) {
    const auto prefix = effort == DeflateEffort::quick ? std::span<const std::uint8_t>(quick_mark)
                                                       : std::span<const std::uint8_t>();
    // A short stream is deflated alike either way, with the format's fixed codes.
    if (input.size() < fixed_codes_below) {
        return deflate_with_fixed_codes(input, prefix);
    }
    if (effort == DeflateEffort::thorough) {
        // Its compressor takes 9 MB, held only while it deflates; the heap keeps about 5 MB of it
        // for what it allocates next. Trimming the heap after each took 7 ms of a 30 ms deflate in
        // a process of 80 MB, mapping its blocks apart 14 ms (bench/results.md).
        const Compressor compressor(libdeflate_alloc_compressor(thorough_level));
        return deflate_with(compressor.get(), input, prefix);
    }
    thread_local const Compressor compressor(libdeflate_alloc_compressor(quick_level));
    return deflate_with(compressor.get(), input, prefix);
}

bool deflated_quickly(std::span<const std::uint8_t> stream) {
    return stream.size() >= quick_mark.size() &&
           std::ranges::equal(stream.first(quick_mark.size()), quick_mark);
}

std::span<const std::uint8_t> without_quick_mark(std::span<const std::uint8_t> stream) {
    return deflated_quickly(stream) ? stream.subspan(quick_mark.size()) : stream;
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

struct FreeDecompressor {
    void operator()(libdeflate_decompressor* decompressor) const {
        libdeflate_free_decompressor(decompressor);
    }
};

// libdeflate inflates a chunk of a load in half zlib's time, but only into room of the whole
// claimed size at once.
std::optional<std::span<const std::uint8_t>> inflate_at_once(std::span<const std::uint8_t> input,
                                                             std::size_t expected_size,
                                                             std::vector<std::uint8_t>& room) {
    thread_local const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor) {
        return std::nullopt;
    }
    if (room.size() < expected_size) {
        grow_exactly(room, expected_size);
    }
    std::size_t read = 0;
    // Without a place for the size it wrote, libdeflate refuses a stream short of the claim.
    const auto status = libdeflate_deflate_decompress_ex(
        decompressor.get(), input.data(), input.size(), room.data(), expected_size, &read, nullptr);
    if (status != LIBDEFLATE_SUCCESS || read != input.size()) {
        return std::nullopt;
    }
    return std::span<const std::uint8_t>(room).first(expected_size);
}

}  // namespace

std::optional<std::span<const std::uint8_t>> inflate_bytes(std::span<const std::uint8_t> input,
                                                           std::uint64_t expected_size,
                                                           std::vector<std::uint8_t>& room) {
    const std::uint64_t typical_room = input.size() * typical_ratio + initial_room;
    // A claim past what honest streams inflate to is taken up to only as the stream bears it out.
    if (expected_size <= typical_room) {
        return inflate_at_once(input, static_cast<std::size_t>(expected_size), room);
    }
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
    const auto first_room = static_cast<std::size_t>(std::min(limit, typical_room));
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
