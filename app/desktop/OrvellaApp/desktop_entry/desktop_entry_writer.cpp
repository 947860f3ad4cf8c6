// Writes the application's desktop entry: its actions are the shortcuts, each with its icon and its
// short title in every language of the catalogs; the shortcuts' phrases are the entry's keywords,
// the one place a launcher searches (an action has only a name, an icon and a command). Run by the
// build, so the entry never drifts from the catalogs.
//
//   orvella_desktop_entry_writer OUTPUT
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "app/core/localization/locale.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_titles.hpp"

namespace {

namespace cat = orvella::kit::intents::catalog;
using orvella::localization::Locale;

constexpr std::string_view application_name = "Orvella";

// The desktop's name of a language ("pt_BR", "sr@latin", "zh_TW") for a catalog code ("pt-BR",
// "sr-Latn", "zh-Hant").
std::string desktop_locale(std::string_view code) {
    if (code == "zh-Hans") {
        return "zh_CN";
    }
    if (code == "zh-Hant") {
        return "zh_TW";
    }
    if (code == "zh-Hant-HK") {
        return "zh_HK";
    }
    const auto dash = code.find('-');
    if (dash == std::string_view::npos) {
        return std::string(code);
    }
    const auto language = std::string(code.substr(0, dash));
    const auto rest = code.substr(dash + 1);
    if (rest == "Latn") {
        return language + "@latin";
    }
    if (rest == "Cyrl") {
        return language + "@cyrillic";
    }
    return language + "_" + std::string(rest);
}

// A value as the format writes it: a backslash and the line breaks escaped, and in a list its
// separator too.
std::string escaped(std::string_view text, bool in_list) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == ';' && in_list) {
            out += "\\;";
        } else {
            out += c;
        }
    }
    return out;
}

std::string phrase_text(const cat::Shortcut& shortcut, Locale locale) {
    auto text = orvella::kit::intents::title_text(shortcut.phrase, locale);
    constexpr std::string_view token = "${applicationName}";
    if (const auto at = text.find(token); at != std::string::npos) {
        text.replace(at, token.size(), application_name);
    }
    return text;
}

std::string keywords(Locale locale) {
    std::string list;
    for (const auto& shortcut : cat::shortcuts()) {
        list += escaped(phrase_text(shortcut, locale), true) + ";";
    }
    return list;
}

// `key`=the English text, then `key[xx]`= each language's own where it differs from English.
template <typename Text>
void localized(std::ostream& out, std::string_view key, Text text) {
    const auto english = text(Locale::English);
    out << key << '=' << english << '\n';
    for (std::size_t index = 1; index < orvella::localization::locale_count; ++index) {
        const auto locale = static_cast<Locale>(index);
        if (const auto own = text(locale); own != english) {
            out << key << '[' << desktop_locale(orvella::localization::as_ref(locale))
                << "]=" << own << '\n';
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: orvella_desktop_entry_writer OUTPUT\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::trunc);
    out << "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.4\n"
           "Name="
        << application_name
        << "\n"
           "Exec=orvella\n"
           "Icon=app.orvella.Orvella\n"
           "Terminal=false\n"
           "Categories=Office;ContactManagement;\n"
           "StartupNotify=true\n"
           "StartupWMClass=Orvella\n";
    localized(out, "Keywords", keywords);
    out << "Actions=";
    for (const auto& shortcut : cat::shortcuts()) {
        out << shortcut.command << ';';
    }
    out << '\n';
    for (const auto& shortcut : cat::shortcuts()) {
        out << "\n[Desktop Action " << shortcut.command << "]\n";
        localized(out, "Name", [&](Locale locale) {
            return escaped(orvella::kit::intents::title_text(shortcut.short_title, locale), false);
        });
        out << "Icon=" << shortcut.icon << "\nExec=orvella-cli " << shortcut.command << '\n';
    }
    out.close();
    if (!out) {
        std::cerr << "orvella_desktop_entry_writer: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
