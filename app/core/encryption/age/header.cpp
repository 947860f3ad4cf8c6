/*
 * Reads and writes the text header of an age file and checks its MAC. parse_header takes the file
 * line by line through one LineReader, which read_stanza moves past each stanza's body, and stops
 * at the closing line, noting where the MAC's input ends and where the payload begins. It does not
 * check the MAC, since that takes the file key the stanzas hold; header_mac_matches does so
 * afterwards on the same bytes. write_header computes its MAC over text that ends at the same
 * point.
 */
#include "app/core/encryption/age/header.hpp"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "app/core/encryption/age/hkdf.hpp"
#include "app/core/encryption/codec/base64.hpp"
#include "lib/sha256/hmac.hpp"

namespace orvella::encryption::age {

namespace {

constexpr std::string_view version_line = "age-encryption.org/v1";
constexpr std::string_view format_prefix = "age-encryption.org/";
constexpr std::string_view stanza_prefix = "->";
constexpr std::string_view closing_prefix = "---";
constexpr std::string_view scrypt_type = "scrypt";
// 64 base64 characters are 48 bytes with no remainder, so each full line can be decoded by itself.
constexpr std::size_t body_line_columns = 64;

// Lines of the file, each without its line feed; a line must end with one.
class LineReader {
  public:
    explicit LineReader(std::span<const std::uint8_t> file) : file_(file) {}

    // Returns nothing both at the end of the file and when the rest has no line feed; the position
    // then stays put. The views point into the file, so its bytes must outlive them.
    std::optional<std::string_view> next() {
        if (position_ == file_.size()) {
            return std::nullopt;
        }
        const void* found = std::memchr(file_.data() + position_, '\n', file_.size() - position_);
        if (found == nullptr) {
            return std::nullopt;
        }
        const auto end =
            static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - file_.data());
        const std::string_view line(reinterpret_cast<const char*>(file_.data()) + position_,
                                    end - position_);
        position_ = end + 1;
        return line;
    }

    std::size_t position() const noexcept { return position_; }

  private:
    std::span<const std::uint8_t> file_;
    std::size_t position_ = 0;
};

// Always gives at least one part, so parts[0] exists even for an empty line. Two spaces in a row
// give an empty part: "a  b" becomes "a", "" and "b".
std::vector<std::string_view> split_on_spaces(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = line.find(' ', start);
        // Without a further space the length is huge, and substr cuts it to the rest of the line.
        parts.push_back(line.substr(start, space - start));
        if (space == std::string_view::npos) {
            return parts;
        }
        start = space + 1;
    }
}

// Refusing empty text is what rejects doubled or trailing spaces in a stanza line.
bool is_visible_ascii(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 33 && c <= 126; });
}

DecryptError truncated() {
    return DecryptError::invalid_header("header is truncated");
}

Result<Stanza, DecryptError> read_stanza(std::string_view first_line, LineReader& lines) {
    const std::vector<std::string_view> parts = split_on_spaces(first_line);
    // The caller has only seen that the line starts with the arrow; "->X25519" gets this far and
    // fails here, as its first part is not the arrow alone.
    if (parts[0] != stanza_prefix || parts.size() < 2 ||
        !std::all_of(parts.begin() + 1, parts.end(), is_visible_ascii)) {
        return Unexpected{DecryptError::invalid_header("malformed stanza line")};
    }
    // "-> X25519 abc" gives type X25519 and the one argument abc. Both are copied into strings, so
    // the stanza does not depend on the file's bytes.
    Stanza stanza{std::string(parts[1]), {parts.begin() + 2, parts.end()}, {}};
    for (;;) {
        const auto line = lines.next();
        if (!line) {
            return Unexpected{truncated()};
        }
        // Longer lines are refused, so below a line is either full, with more to follow, or the
        // last.
        if (line->size() > body_line_columns) {
            return Unexpected{DecryptError::invalid_header("stanza body line too long")};
        }
        auto decoded = codec::decode_base64(*line, codec::Base64Alphabet::Standard);
        if (!decoded) {
            return Unexpected{
                DecryptError::invalid_header("malformed stanza body: " + decoded.error())};
        }
        stanza.body.insert(stanza.body.end(), decoded->begin(), decoded->end());
        // Only the last body line is shorter than a full line.
        if (line->size() < body_line_columns) {
            return stanza;
        }
    }
}

Result<sha256::Digest, DecryptError> read_closing_line(std::string_view line) {
    const std::vector<std::string_view> parts = split_on_spaces(line);
    if (parts.size() != 2 || parts[0] != closing_prefix) {
        return Unexpected{DecryptError::invalid_header("malformed closing line")};
    }
    const auto decoded = codec::decode_base64(parts[1], codec::Base64Alphabet::Standard);
    sha256::Digest mac{};
    // The length is checked before the copy, which would otherwise run past the digest.
    if (!decoded || decoded->size() != mac.size()) {
        return Unexpected{DecryptError::invalid_header("malformed header mac")};
    }
    std::copy(decoded->begin(), decoded->end(), mac.begin());
    return mac;
}

// Tells three failures apart: another version such as "age-encryption.org/v2" is an unknown
// format, a right beginning without a line feed is truncated, and the rest is not an age file.
Result<void, DecryptError> check_version_line(std::span<const std::uint8_t> file,
                                              const std::optional<std::string_view>& line) {
    if (line && *line == version_line) {
        return {};
    }
    // A file shorter than the 19-character prefix is compared with what it has, and so never
    // matches.
    const std::string_view start(reinterpret_cast<const char*>(file.data()),
                                 std::min(file.size(), format_prefix.size()));
    if (start != format_prefix) {
        return Unexpected{DecryptError::invalid_header("not an age file")};
    }
    return Unexpected{line ? DecryptError::unknown_format() : truncated()};
}

// Writing and checking both derive the MAC's key here, so they cannot drift apart.
SecretBytes header_key(const SecretBytes& file_key) {
    return hkdf_sha256(file_key.span(), {}, "header", 32);
}

}  // namespace

Result<Header, DecryptError> parse_header(std::span<const std::uint8_t> file) {
    LineReader lines(file);
    if (auto version = check_version_line(file, lines.next()); !version) {
        return Unexpected{std::move(version).error()};
    }
    Header header{};
    for (;;) {
        // Taken before the line is read, because next() moves the position past it.
        const std::size_t line_start = lines.position();
        const auto line = lines.next();
        if (!line) {
            return Unexpected{truncated()};
        }
        if (line->starts_with(closing_prefix)) {
            auto mac = read_closing_line(*line);
            if (!mac) {
                return Unexpected{std::move(mac).error()};
            }
            header.mac = *mac;
            // The MAC covers everything through the three dashes, but not the space and the MAC
            // behind them: a closing line at byte 100 gives 103.
            header.mac_input_size = line_start + closing_prefix.size();
            header.size = lines.position();
            break;
        }
        if (!line->starts_with(stanza_prefix)) {
            return Unexpected{DecryptError::invalid_header("unexpected line")};
        }
        // Also consumes the body lines, so the next turn starts at a new stanza or the closing
        // line.
        auto stanza = read_stanza(*line, lines);
        if (!stanza) {
            return Unexpected{std::move(stanza).error()};
        }
        header.stanzas.push_back(std::move(*stanza));
    }
    if (header.stanzas.empty()) {
        return Unexpected{DecryptError::invalid_header("no recipient stanzas")};
    }
    const bool has_scrypt =
        std::any_of(header.stanzas.begin(), header.stanzas.end(),
                    [](const Stanza& stanza) { return stanza.type == scrypt_type; });
    if (has_scrypt && header.stanzas.size() != 1) {
        return Unexpected{DecryptError::invalid_header("scrypt stanza must be the only stanza")};
    }
    return header;
}

// The stanzas must already hold this file key in wrapped form; here it serves only to key the MAC.
// Types and arguments are written as they are, so they must be visible ASCII without spaces to be
// read back.
std::string write_header(const std::vector<Stanza>& stanzas, const SecretBytes& file_key) {
    std::string text(version_line);
    text += '\n';
    for (const Stanza& stanza : stanzas) {
        text += stanza_prefix;
        text += ' ';
        text += stanza.type;
        for (const std::string& arg : stanza.args) {
            text += ' ';
            text += arg;
        }
        text += '\n';
        const std::string body = codec::encode_base64(stanza.body, codec::Base64Alphabet::Standard);
        for (std::size_t start = 0; start < body.size(); start += body_line_columns) {
            text.append(body, start, body_line_columns);
            text += '\n';
        }
        // A body whose text fills whole lines ends with an empty line.
        if (body.size() % body_line_columns == 0) {
            // read_stanza stops only at a short line. A 48-byte body fills one line of 64
            // characters, so without the empty line the next stanza would be read as more body; an
            // empty body also needs it.
            text += '\n';
        }
    }
    text += closing_prefix;
    // Must be computed between the dashes and the space, matching mac_input_size in parse_header.
    const sha256::Digest mac = sha256::hmac(header_key(file_key).span(), text_bytes(text));
    text += ' ';
    text += codec::encode_base64(mac, codec::Base64Alphabet::Standard);
    text += '\n';
    return text;
}

// Expects the header parse_header made from this same file, as mac_input_size is used without a
// check. The raw bytes are hashed, not a header written anew, so any change to them counts.
bool header_mac_matches(std::span<const std::uint8_t> file, const Header& header,
                        const SecretBytes& file_key) {
    const sha256::Digest expected =
        sha256::hmac(header_key(file_key).span(), file.first(header.mac_input_size));
    // Compares all 32 bytes in constant time, so the duration does not tell how many matched.
    return crypto_verify_32(expected.data(), header.mac.data()) == 0;
}

}  // namespace orvella::encryption::age
