// What the client prints of text it received (names, contexts, error messages): nothing a
// terminal would act on instead of showing. Control characters and direction overrides become
// visible escapes, so a name cannot retitle, recolour or reorder the person's terminal.
#pragma once

#include <QString>

namespace orvella::cli {

// "\n", "\t", "\r" for those breaks, "\x1b" for other C0 characters and DEL, "\u009b" for C1
// characters, "\u202e" for embeddings, overrides and isolates; every other character as it is.
QString visible(const QString& text);
// As `visible`, keeping line breaks: for a text of several lines, printed as lines.
QString visible_lines(const QString& text);

// JSON text with the characters it may carry raw but a terminal acts on (DEL, C1, direction
// overrides) written as JSON escapes; the JSON means the same.
QString visible_json(const QString& json);

}  // namespace orvella::cli
