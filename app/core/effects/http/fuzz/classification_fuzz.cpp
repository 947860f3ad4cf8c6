// Classifies outside replies: a status, headers and a body. Classification must never crash and
// must hand on the body of every status outside 400 to 599 that it accepts.
//
// Input: the status (2 bytes, big-endian), a header count (1 byte), each header as a name length
// (1 byte), the name, a value length (1 byte) and the value; the rest is the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/core/effects/http/classification.hpp"

using namespace orvella::effects::http::command;

namespace {

struct Input {
    const std::uint8_t* data;
    std::size_t size;

    bool take(std::size_t count, std::string& out) {
        if (count > size) {
            return false;
        }
        out.assign(reinterpret_cast<const char*>(data), count);
        data += count;
        size -= count;
        return true;
    }
    bool take_byte(std::uint8_t& out) {
        if (size == 0) {
            return false;
        }
        out = *data++;
        --size;
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    HttpReply reply;
    reply.status = static_cast<std::uint16_t>((data[0] << 8) | data[1]);
    Input input{data + 3, size - 3};
    for (std::uint8_t i = 0; i < data[2]; ++i) {
        std::uint8_t length = 0;
        ReplyHeader header;
        if (!input.take_byte(length) || !input.take(length, header.name) ||
            !input.take_byte(length) || !input.take(length, header.value)) {
            return 0;
        }
        reply.headers.push_back(std::move(header));
    }
    reply.body.assign(input.data, input.data + input.size);
    const Body body = reply.body;
    const auto status = reply.status;
    const auto outcome = classify_reply(std::move(reply));
    const bool success = status >= 100 && status <= 999 && (status < 400 || status > 599);
    if (outcome.has_value() != success || (success && *outcome != body)) {
        std::abort();
    }
    if (!outcome) {
        static_cast<void>(orvella::effects::http::types::to_string(outcome.error()));
        static_cast<void>(orvella::effects::http::types::debug_string(outcome.error()));
    }
    return 0;
}
