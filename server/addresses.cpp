/*
 * Accepts an address only as a plain local@domain, splitting it at the last @ and testing each
 * half byte by byte. Both halves go through the same walk over dot-separated labels, each with its
 * own set of allowed bytes, and the domain then has to meet further rules. A failed check becomes
 * a refused request in require_bare.
 */
#include "server/addresses.hpp"

#include <algorithm>
#include <string>

#include "server/exchange.hpp"
#include "server/utf8.hpp"

namespace orvella::devserver::addresses {

namespace {

bool is_ascii_alphanumeric(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Letters, digits and the printable symbols a dot-atom allows; any byte of a UTF-8 sequence.
bool is_atom_byte(unsigned char c) {
    return is_ascii_alphanumeric(c) || c >= 0x80 ||
           std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) !=
               std::string_view::npos;
}

// Dot-separated runs of `allowed` bytes: none empty.
template <class Allowed>
bool dotted(std::string_view text, Allowed allowed, std::size_t& labels) {
    labels = 0;
    std::size_t start = 0;
    for (;;) {
        // A missing dot gives npos, which min clamps to the end of the text, so the last label
        // needs no special case.
        const auto end = std::min(text.find('.', start), text.size());
        const auto label = text.substr(start, end - start);
        if (label.empty() || !std::all_of(label.begin(), label.end(), [&](char c) {
                return allowed(static_cast<unsigned char>(c));
            })) {
            return false;
        }
        ++labels;
        if (end == text.size()) {
            return true;
        }
        // After a trailing dot, start equals the size and the next label is empty, so "a." fails.
        start = end + 1;
    }
}

bool is_domain(std::string_view domain) {
    // A bracketed literal is checked only for its bytes, not parsed as an IP address; "[]" fails
    // as empty.
    if (domain.size() >= 2 && domain.front() == '[' && domain.back() == ']') {
        const auto literal = domain.substr(1, domain.size() - 2);
        return !literal.empty() && std::all_of(literal.begin(), literal.end(), [](char c) {
            return c > ' ' && c < 0x7f && c != '[' && c != ']' && c != '\\';
        });
    }
    std::size_t labels = 0;
    const auto label_byte = [](unsigned char c) {
        return is_ascii_alphanumeric(c) || c == '-' || c >= 0x80;
    };
    // Two labels are the minimum: "localhost" fails and "a.b" passes.
    if (!dotted(domain, label_byte, labels) || labels < 2) {
        return false;
    }
    // No label begins or ends with a hyphen or runs past 63 bytes.
    std::size_t start = 0;
    while (start <= domain.size()) {
        const auto end = std::min(domain.find('.', start), domain.size());
        const auto label = domain.substr(start, end - start);
        // front and back need a non-empty label, which dotted has already ensured.
        if (label.front() == '-' || label.back() == '-' || label.size() > 63) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

bool is_bare(std::string_view address) {
    const auto at = address.rfind('@');
    if (at == std::string_view::npos) {
        return false;
    }
    const auto local = address.substr(0, at);
    const auto domain = address.substr(at + 1);
    std::size_t labels = 0;
    return local.size() <= 64 && domain.size() <= 254 && dotted(local, is_atom_byte, labels) &&
           is_domain(domain) && !utf8::has_control(address);
}

void require_bare(std::string_view address) {
    if (!is_bare(address)) {
        refuse_bad_request("the address must be given bare, as local@domain");
    }
}

}  // namespace orvella::devserver::addresses
