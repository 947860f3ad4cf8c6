#include "lib/crdt/src/deflate.hpp"

#include <zlib.h>

#include <array>

namespace orvella::crdt::detail {

namespace {

// Just below zlib's default: nearly its ratio on document texts at two thirds of its time.
constexpr int compression_level = 5;
constexpr int raw_window_bits = -15;
constexpr std::size_t chunk_size = 64 * 1024;

}  // namespace

std::vector<std::uint8_t> deflate_bytes(std::span<const std::uint8_t> input) {
    z_stream stream{};
    if (deflateInit2(&stream, compression_level, Z_DEFLATED, raw_window_bits, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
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

std::optional<std::vector<std::uint8_t>> inflate_bytes(std::span<const std::uint8_t> input,
                                                       std::uint64_t expected_size) {
    z_stream stream{};
    if (inflateInit2(&stream, raw_window_bits) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    // Grown chunk by chunk: the declared size is not trusted for an allocation.
    std::vector<std::uint8_t> output;
    std::array<std::uint8_t, chunk_size> chunk{};
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = chunk.size() - stream.avail_out;
        if (output.size() + produced > expected_size) {
            status = Z_DATA_ERROR;
            break;
        }
        output.insert(output.end(), chunk.begin(), chunk.begin() + static_cast<long>(produced));
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
            status = Z_BUF_ERROR;
        }
    }
    const bool complete = status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!complete || output.size() != expected_size) {
        return std::nullopt;
    }
    return output;
}

}  // namespace orvella::crdt::detail
