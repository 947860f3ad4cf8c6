// The command line's words as text: each must be UTF-8, or the call is refused naming the word,
// never sent with replacement characters in place of what was typed.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "app/desktop/OrvellaCli/command_line.hpp"

namespace orvella::cli {

// The text of strict UTF-8 bytes; none for anything else.
std::optional<QString> strict_utf8(std::string_view bytes);

// The words after the program's name, or why one is refused: "the value of --first-name is not
// valid UTF-8" (or "argument 3 …" for a word that follows no option).
std::variant<QStringList, UsageError> decoded_arguments(std::span<const char* const> words);

}  // namespace orvella::cli
