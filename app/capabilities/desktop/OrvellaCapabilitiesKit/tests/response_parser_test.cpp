// The response parser on written responses, each fed whole, byte by byte and in uneven slices:
// the same head, body and end every way, a hostile head or chunk line refused at its bound, and
// generated chunked responses of every shape read back exactly.
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/response_parser.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/testing/response_reading.hpp"

namespace orvella::capabilities::network {
namespace {

// Runs response bytes through the parser and compares a flattened result with an expected one. The
// read helper drives the shared reading routine with a chosen slice size, close flag, body
// expectation and limits, then reduces what it returns to an Outcome. The ended and failed helpers
// build the expected side, for a table of written responses, for endless lines under small limits
// and for random chunked responses. The count of bytes taken stays outside the equality, so tests
// that care about it check it separately.
struct Outcome {
    // Holds final responses only: the row with a 100 Continue before its 200 expects just 200. A
    // failure after the head still has its status here, while one inside the head leaves the list
    // empty.
    std::vector<std::uint16_t> statuses;
    std::string body;
    // Set once the response ended: whether its connection may be reused.
    std::optional<bool> reusable;
    // Empty when the response ended properly; a failed one has its text here and no value in
    // reusable.
    std::string failure;
    // Bytes taken before the end or the failure.
    std::size_t taken = 0;

    // Leaves out taken, because the expected values are built with 0 there while a real reading
    // counts its bytes.
    bool operator==(const Outcome& o) const {
        return statuses == o.statuses && body == o.body && reusable == o.reusable &&
               failure == o.failure;
    }
};

// Lets the test library print an Outcome when a comparison fails; it is found through the type's
// own namespace. Statuses and body are shown as counts, since a generated body can run to
// megabytes.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << "statuses=" << o.statuses.size() << " body=" << o.body.size()
        << " reusable=" << (o.reusable ? (*o.reusable ? "yes" : "no") : "-")
        << " failure=" << o.failure;
    return out;
}

Outcome read(std::string_view bytes, std::size_t slice, bool closes = false,
             bool body_expected = true, ResponseLimits limits = {}) {
    auto reading = testing::read_response(bytes, slice, closes, body_expected, limits);
    // Body and failure are moved out of the reading, but its heads are not, so the loop below can
    // still walk them.
    Outcome outcome{
        {}, std::move(reading.body), reading.reusable, std::move(reading.failure), reading.taken};
    for (const auto& head : reading.heads) {
        outcome.statuses.push_back(head.status);
    }
    return outcome;
}

Outcome ended(std::vector<std::uint16_t> statuses, std::string body, bool reusable) {
    return {std::move(statuses), std::move(body), reusable, {}, 0};
}

Outcome failed(std::string failure, std::vector<std::uint16_t> statuses = {}) {
    return {std::move(statuses), {}, std::nullopt, std::move(failure), 0};
}

// One written response with its expected result. With closes set, the connection ends after the
// last byte, which completes a body that has no length of its own but cuts short one that
// announced more.
struct Case {
    const char* name;
    std::string bytes;
    bool closes;
    Outcome expected;
    // Bytes after the response's end, left untaken.
    std::size_t left_over = 0;
};

// Each row pins one framing rule. Chunked framing wins over a length given beside it, yet that
// connection may not be reused: the row with Content-Length 3 and a one-byte chunk gives the body
// x and reusable false. Equal repeated lengths count as one, while differing ones fail before any
// status is reported. In the chunked row, sizes 5 and 1 give hello and !, the extension x=y is
// ignored, and size 0 ends the body.
TEST(ResponseParser, ReadsEachFramingAlikeHoweverTheBytesArrive) {
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::vector<Case> cases{
        {"length", ok + "Content-Length: 5\r\n\r\nhello", false, ended({200}, "hello", true)},
        {"length, bytes after it", ok + "Content-Length: 2\r\n\r\nhello", false,
         ended({200}, "he", true), 3},
        {"no body", ok + "Content-Length: 0\r\n\r\n", false, ended({200}, "", true)},
        {"bare LF", "HTTP/1.1 200 OK\nContent-Length: 1\n\nx", false, ended({200}, "x", true)},
        {"204 ignores its length", "HTTP/1.1 204 No Content\r\nContent-Length: 9\r\n\r\n", false,
         ended({204}, "", true)},
        {"close asked", ok + "Connection: close\r\nContent-Length: 1\r\n\r\nx", false,
         ended({200}, "x", false)},
        {"close among options", ok + "Connection: keep-alive, Close\r\nContent-Length: 0\r\n\r\n",
         false, ended({200}, "", false)},
        {"HTTP/1.0 closes", "HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nx", false,
         ended({200}, "x", false)},
        {"HTTP/1.0 kept alive", "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\n\r\n", true,
         ended({200}, "", false)},
        {"until close", ok + "\r\nall of it", true, ended({200}, "all of it", false)},
        {"chunked", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n1;x=y\r\n!\r\n0\r\n\r\n",
         false, ended({200}, "hello!", true)},
        {"chunked, upper hex and trailers",
         ok + "Transfer-Encoding: gzip, Chunked\r\n\r\nA\r\n0123456789\r\n0\r\nX-T: 1\r\n\r\n",
         false, ended({200}, "0123456789", true)},
        {"chunked beside a length",
         ok + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n"
              "1\r\nx\r\n0\r\n\r\n",
         false, ended({200}, "x", false)},
        {"another coding runs to the close", ok + "Transfer-Encoding: gzip\r\n\r\nzz", true,
         ended({200}, "zz", false)},
        {"interim response first",
         "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 1\r\n\r\nx", false,
         ended({200}, "x", true)},
        {"folded header", ok + "X-A: a\r\n b\r\nContent-Length: 0\r\n\r\n", false,
         ended({200}, "", true)},
        {"repeated equal lengths", ok + "Content-Length: 1, 1\r\n\r\nx", false,
         ended({200}, "x", true)},
        {"differing lengths", ok + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nxx", false,
         failed("invalid Content-Length")},
        {"negative length", ok + "Content-Length: -1\r\n\r\n", false,
         failed("invalid Content-Length")},
        {"huge length", ok + "Content-Length: 99999999999999999999\r\n\r\n", false,
         failed("invalid Content-Length")},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", false, failed("not an HTTP/1.1 response")},
        {"HTTP/2 preface", "HTTP/2 200\r\n\r\n", false, failed("not an HTTP/1.1 response")},
        {"status of two digits", "HTTP/1.1 20 OK\r\n\r\n", false,
         failed("not an HTTP/1.1 response")},
        {"space before colon", ok + "Content-Length : 1\r\n\r\nx", false,
         failed("invalid response header")},
        {"control byte in a value", ok + "X-A: a\x01z\r\n\r\n", false,
         failed("invalid response header")},
        {"fold without a header", ok + " folded\r\n\r\n", false, failed("invalid response header")},
        {"protocol switch", "HTTP/1.1 101 Switching\r\n\r\n", false,
         failed("unexpected protocol switch")},
        {"bad chunk size", ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", false,
         failed("invalid chunk size", {200})},
        {"chunk size past 64 bits", ok + "Transfer-Encoding: chunked\r\n\r\n10000000000000000\r\n",
         false, failed("invalid chunk size", {200})},
        {"chunk without its CRLF",
         ok + "Transfer-Encoding: chunked\r\n\r\n1\r\nxy\r\n",
         false,
         {{200}, "x", std::nullopt, "invalid chunk end", 0}},
        {"closed before a byte", "", true, failed("closed before a response")},
        {"head cut", "HTTP/1.1 200 OK\r\nContent-", true, failed("response head cut short")},
        {"length body cut",
         ok + "Content-Length: 9\r\n\r\nabc",
         true,
         {{200}, "abc", std::nullopt, "response cut short", 0}},
        {"chunked body cut",
         ok + "Transfer-Encoding: chunked\r\n\r\n9\r\nabc",
         true,
         {{200}, "abc", std::nullopt, "response cut short", 0}},
    };
    for (const auto& c : cases) {
        // A slice one byte longer than the input delivers it whole and stays above zero even for
        // the empty row. Slices of 1 and 7 make lines, CRLF pairs and chunk sizes break across
        // deliveries.
        for (const std::size_t slice : {c.bytes.size() + 1, std::size_t{1}, std::size_t{7}}) {
            const auto outcome = read(c.bytes, slice, c.closes);
            EXPECT_EQ(outcome, c.expected) << c.name << ", slices of " << slice;
            // Only a response that ended by its own framing has an exact end to check. For hello
            // under a length of 2, the parser must leave the last 3 bytes untaken, as they do not
            // belong to this response.
            if (c.expected.reusable && !c.closes) {
                EXPECT_EQ(outcome.taken, c.bytes.size() - c.left_over) << c.name;
            }
        }
    }
}

TEST(ResponseParser, AHeadRequestsReplyHasNoBodyWhateverItAnnounces) {
    // The slice of 1000 exceeds the input, so it arrives whole. With no body expected, the
    // announced 100 bytes are not waited for and the connection stays reusable.
    EXPECT_EQ(read("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n", 1000, false, false),
              ended({200}, "", true));
}

// A hostile server's endless head, header line, chunk-size line or trailers is refused at its
// bound, having taken no more than the bound.
TEST(ResponseParser, AnEndlessLineIsRefusedAtItsBound) {
    const ResponseLimits limits{.head_bytes = 4096, .chunk_line_bytes = 64, .trailer_bytes = 512};
    // One mebibyte, far past each of the three limits, so a parser that waited for the line's end
    // would take far too much.
    const std::string endless(1 << 20, 'a');
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // The row of zeros has a chunk size that stays 0 however long it grows, so only the line's
    // length can stop it, not an overflow check.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"HTTP/1.1 200 " + endless, "response head too large"},
        {"HTTP/1.1 200 OK\r\nX-A: " + endless, "response head too large"},
        {"HTTP/1.1 200 OK\r\n" + std::string(1 << 20, 'b') + ": x\r\n", "response head too large"},
        {chunked + "1;" + endless, "chunk size line too long"},
        {chunked + std::string(1 << 20, '0'), "chunk size line too long"},
        {chunked + "0\r\nX-T: " + endless, "response trailers too large"},
    };
    for (const auto& [bytes, failure] : cases) {
        for (const std::size_t slice : {bytes.size(), std::size_t{1000}}) {
            const auto outcome = read(bytes, slice, false, true, limits);
            EXPECT_EQ(outcome.failure, failure) << bytes.substr(0, 60);
            // The ceiling is the largest limit plus one slice of 1000, 5096 bytes. It also holds
            // when the whole mebibyte comes in one slice, so the parser has to stop partway
            // through what it is handed.
            EXPECT_LT(outcome.taken, 4096u + 1000u) << bytes.substr(0, 60);
        }
    }
}

// Large valid chunked responses of every shape (chunk sizes from one byte to a megabyte, hex in
// either case with leading zeros, extensions, trailers, bare LF), each cut into random slices:
// a byte-mutating fuzzer seldom builds one.
TEST(ResponseParser, ReadsGeneratedChunkedResponsesExactly) {
    // The fixed seed makes a failing round come back on the next run with the same standard
    // library.
    std::mt19937 random(20261228);
    const auto pick = [&](std::size_t below) {
        // Gives 0 to below - 1. The argument must be at least 1, as 0 would wrap to the largest
        // size_t.
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
    };
    for (int round = 0; round < 80; ++round) {
        const std::string eol = pick(4) == 0 ? "\n" : "\r\n";
        std::string bytes = "HTTP/1.1 200 OK" + eol + "Transfer-Encoding: chunked" + eol + eol;
        std::string body;
        const auto chunks = 1 + pick(40);
        for (std::size_t i = 0; i < chunks; ++i) {
            // The added 1 keeps a size from being 0, which would end the body early. About one
            // chunk in twenty may reach 1048576 bytes; the others stay within 300.
            const std::size_t size = 1 + pick(pick(20) == 0 ? (1 << 20) : 300);
            char hex[24];
            std::snprintf(hex, sizeof hex, pick(2) ? "%zx" : "%zX", size);
            // Up to two leading zeros go before the digits, so a size of 255 may be written ff,
            // 0FF or 00ff.
            bytes += std::string(pick(3), '0') + hex;
            if (pick(3) == 0) {
                bytes += ";name=\"v" + std::to_string(i) + "\"";
            }
            bytes += eol;
            std::string data(size, '\0');
            auto state = static_cast<std::uint32_t>(random());
            for (auto& c : data) {
                // Unsigned 32-bit arithmetic wraps, which this generator relies on. The top byte
                // is used because the low bits of such a sequence repeat quickly. The data can
                // hold CR and LF, so the parser must count bytes instead of looking for a line
                // end.
                state = state * 1664525u + 1013904223u;
                c = static_cast<char>(state >> 24);
            }
            bytes += data + eol;
            body += data;
        }
        bytes += "0" + eol;
        for (std::size_t t = pick(3); t > 0; --t) {
            bytes += "X-Trailer-" + std::to_string(t) + ": v" + eol;
        }
        // This blank line ends the trailer section and is required even when no trailer was
        // written.
        bytes += eol;
        // Half the rounds use slices of 1 to 17 bytes, which split size lines; the others go up to
        // 100000, which can span many chunks.
        const std::size_t slice = 1 + pick(pick(2) ? 17 : 100'000);
        const auto outcome = read(bytes, slice);
        ASSERT_EQ(outcome, ended({200}, body, true)) << "round " << round;
        EXPECT_EQ(outcome.taken, bytes.size()) << "round " << round;
    }
}

}  // namespace
}  // namespace orvella::capabilities::network
