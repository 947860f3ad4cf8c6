// How the locales cross the byte interface: by declaration index.
#pragma once

#include "app/core/localization/locale.hpp"
#include "lib/wire/describe.hpp"

// Lists the enumerators in the order Locale declares them, so a name's position equals its enum
// value: English is 0, PortuguesePortugal 11 and PersianDari 57. A locale appended to the enum has
// to be appended here too, and swapping two names would break that match.
ORVELLA_WIRE_ENUM(orvella::localization::Locale, "Locale", English, French, Polish, Czech, Spanish,
                  German, Italian, Portuguese, Dutch, Romanian, Hungarian, PortuguesePortugal,
                  Hindi, Indonesian, Japanese, ChineseSimplified, ChineseTraditional,
                  ChineseHongKong, Korean, Vietnamese, EnglishBritish, EnglishAustralian,
                  EnglishCanadian, Turkish, Danish, NorwegianBokmal, Swedish, Finnish, Arabic,
                  Catalan, Icelandic, Estonian, Latvian, Lithuanian, Slovak, Slovenian, Albanian,
                  Bosnian, Bulgarian, Croatian, Macedonian, Russian, Ukrainian, Greek, Bengali,
                  Thai, Uzbek, Persian, Amharic, Burmese, Serbian, SerbianLatin, Montenegrin,
                  GermanSwiss, BosnianCyrillic, MontenegrinCyrillic, UzbekCyrillic, PersianDari);
