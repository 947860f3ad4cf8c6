/*
 * Replaces the characters a terminal would act on with escapes that can be read. `shown_text`
 * serves both `visible` and `visible_lines`, which differ only in whether a line feed stays.
 * `visible_json` is a separate pass, because its output has to remain valid JSON.
 */
#include "app/desktop/OrvellaCli/terminal_text.hpp"

namespace orvella::cli {
namespace {

bool is_direction_control(char16_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

QString hex(char16_t c, const char* prefix, int digits) {
    return QLatin1String(prefix) +
           QStringLiteral("%1").arg(static_cast<unsigned>(c), digits, 16, QLatin1Char('0'));
}

QString shown_text(const QString& text, bool keep_lines) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar character : text) {
        const char16_t c = character.unicode();
        if (c == u'\n' && keep_lines) {
            shown += character;
        } else if (c == u'\n') {
            shown += QStringLiteral("\\n");
        } else if (c == u'\t') {
            shown += QStringLiteral("\\t");
        } else if (c == u'\r') {
            shown += QStringLiteral("\\r");
        } else if (c < 0x20 || c == 0x7F) {
            // Line feed, tab and carriage return were handled above; the rest is padded to two
            // digits, so 0x07 becomes \x07.
            shown += hex(c, "\\x", 2);
        } else if ((c >= 0x80 && c <= 0x9F) || is_direction_control(c)) {
            shown += hex(c, "\\u", 4);
        } else {
            shown += character;
        }
    }
    return shown;
}

}  // namespace

QString visible(const QString& text) {
    return shown_text(text, false);
}

QString visible_lines(const QString& text) {
    return shown_text(text, true);
}

QString visible_json(const QString& json) {
    QString shown;
    shown.reserve(json.size());
    for (const QChar character : json) {
        const char16_t c = character.unicode();
        if ((c >= 0x7F && c <= 0x9F) || is_direction_control(c)) {
            shown += hex(c, "\\u", 4);
        } else {
            shown += character;
        }
    }
    return shown;
}

}  // namespace orvella::cli
