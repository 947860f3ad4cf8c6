/*
 * Feeds header texts to parse_header and checks the stanzas, sizes and errors that come back. The
 * strings below join in file order, version line, stanzas and closing line, so a malformed case
 * can spoil one piece and keep the rest valid. The last test goes the other way: it writes stanzas
 * with write_header, reads them back and checks the MAC against the key it was written with and
 * against a fresh one.
 */
#include "app/core/encryption/age/header.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/encryption/age/file_key.hpp"
#include "app/core/encryption/tests/age_fixtures.hpp"

namespace orvella::encryption::age {
namespace {

using fixtures::bytes_of;

// 32 bytes in canonical Base64: a share, a wrapped key or a MAC as far as the parser cares.
const std::string key32 = "AQIDBAUGBwgJCgsMDQ4PEBESExQVFhcYGRobHB0eHyA";
// 48 bytes: exactly one full body line.
const std::string full_line = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4v";
const std::string version = "age-encryption.org/v1\n";
// Built from key32, so it has to stay below it: strings in one file are initialised from top to
// bottom. The first key32 is the stanza's argument, the second its body. Its 43 digits fall short
// of a full 64-digit line, so that line also ends the body.
const std::string x25519 = "-> X25519 " + key32 + "\n" + key32 + "\n";
const std::string closing = "--- " + key32 + "\n";

// The name serves failure output only; the text goes to the parser as it stands.
struct MalformedCase {
    std::string name;
    std::string text;
    DecryptError expected;
};

TEST(Header, ReadsStanzasBodiesAndTheMacLine) {
    // A body runs until a line shorter than 64 digits. The 48-byte body fills its line, so an
    // empty line has to follow it, and a stanza without a body still needs one empty line.
    const std::string text = version + x25519 + "-> other a b\n" + full_line + "\n\n" +
                             "-> empty\n\n" + closing + "payload";
    const auto header = parse_header(bytes_of(text));
    ASSERT_TRUE(header) << header.error().debug_string();
    ASSERT_EQ(header->stanzas.size(), 3U);
    EXPECT_EQ(header->stanzas[0].type, "X25519");
    EXPECT_EQ(header->stanzas[0].args, std::vector<std::string>{key32});
    EXPECT_EQ(header->stanzas[0].body.size(), 32U);
    EXPECT_EQ(header->stanzas[1].args, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(header->stanzas[1].body.size(), 48U);
    EXPECT_TRUE(header->stanzas[2].body.empty());
    // The size stops right after the closing line's line feed, where the payload begins.
    EXPECT_EQ(header->size, text.size() - std::string("payload").size());
    // The MAC covers the header up to and including the three dashes, without the space and the
    // digits. The closing line is 4 + 43 + 1 = 48 bytes, so the MAC input ends 45 bytes before the
    // header does.
    EXPECT_EQ(header->mac_input_size, header->size - closing.size() + 3);
}

TEST(Header, RefusesMalformedHeaders) {
    const auto invalid = DecryptError::invalid_header;
    // The error depends on which check is reached first. A version line with another number or a
    // carriage return is an unknown format, while text without the age prefix is no age file.
    // After a full body line the closing line is read as more body, so its first dash is reported
    // at offset 0. AB holds 12 bits for one byte and the last four are 0001, hence the trailing
    // bits. The line with AAAA added has 68 digits, over the limit of 64.
    const std::vector<MalformedCase> cases = {
        {"other version", "age-encryption.org/v2\n" + x25519 + closing,
         DecryptError::unknown_format()},
        {"not age", "hello world\n", invalid("not an age file")},
        {"armored", "-----BEGIN AGE ENCRYPTED FILE-----\n", invalid("not an age file")},
        {"empty", "", invalid("not an age file")},
        {"cut in the version line", "age-encryption.org/v1", invalid("header is truncated")},
        {"cut before the closing line", version + x25519, invalid("header is truncated")},
        {"closing line without line feed", version + x25519 + "--- " + key32,
         invalid("header is truncated")},
        {"carriage returns", "age-encryption.org/v1\r\n" + x25519 + closing,
         DecryptError::unknown_format()},
        {"no stanzas", version + closing, invalid("no recipient stanzas")},
        {"stanza without type", version + "->\n" + key32 + "\n" + closing,
         invalid("malformed stanza line")},
        {"double space", version + "-> X25519  " + key32 + "\n" + key32 + "\n" + closing,
         invalid("malformed stanza line")},
        {"no space after arrow", version + "->X25519\n" + key32 + "\n" + closing,
         invalid("malformed stanza line")},
        {"control byte in argument", version + "-> X25519 a\x01\n" + key32 + "\n" + closing,
         invalid("malformed stanza line")},
        {"full body line not followed by a short one",
         version + "-> X\n" + full_line + "\n" + closing,
         invalid("malformed stanza body: invalid base64 character at offset 0")},
        {"body line too long", version + "-> X\n" + full_line + "AAAA\n" + closing,
         invalid("stanza body line too long")},
        {"padded body", version + "-> X\nAA==\n" + closing,
         invalid("malformed stanza body: unexpected padding at offset 2")},
        {"body with trailing bits", version + "-> X\nAB\n" + closing,
         invalid("malformed stanza body: non-zero trailing bits in base64")},
        {"unexpected line", version + x25519 + "hello\n" + closing, invalid("unexpected line")},
        {"closing line with two arguments", version + x25519 + "--- " + key32 + " x\n",
         invalid("malformed closing line")},
        {"closing line without space", version + x25519 + "---" + key32 + "\n",
         invalid("malformed closing line")},
        {"short mac", version + x25519 + "--- AAAA\n", invalid("malformed header mac")},
        {"scrypt with another stanza",
         version + "-> scrypt AAAAAAAAAAAAAAAAAAAAAA 10\n" + key32 + "\n" + x25519 + closing,
         invalid("scrypt stanza must be the only stanza")},
    };
    for (const auto& c : cases) {
        const auto header = parse_header(bytes_of(c.text));
        // Has to stop the test, because error() below may only be read from a failed result.
        ASSERT_FALSE(header) << c.name;
        EXPECT_EQ(header.error(), c.expected) << c.name << ": " << header.error().debug_string();
    }
}

TEST(Header, WrittenHeadersReadBackWithAMacBoundToTheFileKey) {
    const SecretBytes file_key = generate_file_key();
    // Bodies of 0, 32, 48 and 49 bytes cover the empty line after whole lines.
    const std::vector<Stanza> stanzas = {
        {"empty", {}, {}},
        {"X25519", {key32}, std::vector<std::uint8_t>(32, 1)},
        {"whole", {"a", "b"}, std::vector<std::uint8_t>(48, 2)},
        {"longer", {"c"}, std::vector<std::uint8_t>(49, 3)},
    };
    // The empty body becomes one empty line, 48 bytes become a 64-digit line and an empty one, and
    // 49 bytes that full line and two more digits.
    const std::string text = write_header(stanzas, file_key);
    const auto header = parse_header(bytes_of(text));
    ASSERT_TRUE(header) << header.error().debug_string();
    EXPECT_EQ(header->stanzas, stanzas);
    EXPECT_EQ(header->size, text.size());
    EXPECT_TRUE(header_mac_matches(bytes_of(text), *header, file_key));
    // A fresh key must not match, which shows that the MAC depends on the file key and is not just
    // well formed.
    EXPECT_FALSE(header_mac_matches(bytes_of(text), *header, generate_file_key()));
}

}  // namespace
}  // namespace orvella::encryption::age
