// The locales the core supports. The declaration order is the wire order: append only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvella::localization {

// Gives each supported locale a dense index from 0 to 57, which is at once its enum value, its
// position in the code table of locale.cpp and its wire index. as_ref looks the code up with a
// bounds-checked at(), so a number cast from outside the range throws std::out_of_range; to_string
// copies the same code into an owned string. A new locale therefore goes last here, last in the
// code table and last in the list of locale_wire.hpp.
enum class Locale : std::uint32_t {
    English,              // 0
    French,               // 1
    Polish,               // 2
    Czech,                // 3
    Spanish,              // 4
    German,               // 5
    Italian,              // 6
    Portuguese,           // 7
    Dutch,                // 8
    Romanian,             // 9
    Hungarian,            // 10
    PortuguesePortugal,   // 11
    Hindi,                // 12
    Indonesian,           // 13
    Japanese,             // 14
    ChineseSimplified,    // 15
    ChineseTraditional,   // 16
    ChineseHongKong,      // 17
    Korean,               // 18
    Vietnamese,           // 19
    EnglishBritish,       // 20
    EnglishAustralian,    // 21
    EnglishCanadian,      // 22
    Turkish,              // 23
    Danish,               // 24
    NorwegianBokmal,      // 25
    Swedish,              // 26
    Finnish,              // 27
    Arabic,               // 28
    Catalan,              // 29
    Icelandic,            // 30
    Estonian,             // 31
    Latvian,              // 32
    Lithuanian,           // 33
    Slovak,               // 34
    Slovenian,            // 35
    Albanian,             // 36
    Bosnian,              // 37
    Bulgarian,            // 38
    Croatian,             // 39
    Macedonian,           // 40
    Russian,              // 41
    Ukrainian,            // 42
    Greek,                // 43
    Bengali,              // 44
    Thai,                 // 45
    Uzbek,                // 46
    Persian,              // 47
    Amharic,              // 48
    Burmese,              // 49
    Serbian,              // 50
    SerbianLatin,         // 51
    Montenegrin,          // 52
    GermanSwiss,          // 53
    BosnianCyrillic,      // 54
    MontenegrinCyrillic,  // 55
    UzbekCyrillic,        // 56
    PersianDari,          // 57
};

// Follows from the last enumerator, 57 + 1 = 58, so an appended locale has to replace PersianDari
// here. The code table takes its size from this: too many strings fail to compile, but too few
// compile and leave the trailing codes empty.
inline constexpr std::size_t locale_count = static_cast<std::size_t>(Locale::PersianDari) + 1;

// The BCP 47 code that selects catalogs and formatting, for example "pt-BR".
std::string_view as_ref(Locale locale);

// Display: the same code as as_ref.
std::string to_string(Locale locale);

}  // namespace orvella::localization
