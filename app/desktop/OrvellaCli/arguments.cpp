/*
 * Decodes the words in order and stops at the first that is not UTF-8, so a caller gets either the
 * whole list or one error. The refusal describes the bad word by its surroundings and does not
 * quote its value.
 */
#include "app/desktop/OrvellaCli/arguments.hpp"

#include <QStringDecoder>
#include <string>

namespace orvella::cli {
namespace {

// What a refused word is: the value of the option before it, the option it carries after "=",
// or its position.
std::string word_name(std::span<const char* const> words, std::size_t index) {
    const std::string_view word = words[index];
    if (word.starts_with("--")) {
        return std::string(word.substr(0, word.find('=')));
    }
    if (index > 0) {
        // The words before this one have already been decoded without error, so this one can be
        // quoted.
        const std::string_view before = words[index - 1];
        if (before.starts_with("--") && before.find('=') == std::string_view::npos) {
            return "the value of " + std::string(before);
        }
    }
    // Counted from one: index 2 gives "argument 3".
    return "argument " + std::to_string(index + 1);
}

}  // namespace

std::optional<QString> strict_utf8(std::string_view bytes) {
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // decode() returns a lazy object, and it is the conversion to QString that does the work, so
    // it must happen before hasError() is asked.
    QString text =
        decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

std::variant<QStringList, UsageError> decoded_arguments(std::span<const char* const> words) {
    QStringList arguments;
    for (std::size_t index = 0; index < words.size(); ++index) {
        auto text = strict_utf8(words[index]);
        if (!text) {
            return UsageError{word_name(words, index) + " is not valid UTF-8"};
        }
        arguments.push_back(std::move(*text));
    }
    return arguments;
}

}  // namespace orvella::cli
