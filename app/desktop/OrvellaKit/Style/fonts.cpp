/*
 * Searches the installed fonts for a family that is really fixed-pitch and puts it into a caller's
 * font, leaving size and weight alone. The search runs once and its answer is kept for the whole
 * process.
 */
#include "app/desktop/OrvellaKit/Style/fonts.hpp"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace orvella::kit::style {
namespace {

// Installed by scripts/bootstrap, so the tests find one of them on any machine.
constexpr const char* common_monospaced_families[] = {"DejaVu Sans Mono", "Liberation Mono"};

bool usable(const QString& family) {
    // The database describes the family by name, QFontInfo the font that matching really yields;
    // asking both rejects a family that resolves to a proportional substitute.
    return QFontDatabase::isFixedPitch(family) && QFontInfo(QFont(family)).fixedPitch();
}

QString find_monospaced_family() {
    const QFontInfo system(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    if (system.fixedPitch()) {
        return system.family();
    }
    const auto families = QFontDatabase::families();
    for (const char* common : common_monospaced_families) {
        const auto family = QString::fromLatin1(common);
        if (families.contains(family) && usable(family)) {
            return family;
        }
    }
    for (const auto& family : families) {
        // Private families are meant for the system's own use and are not offered to applications,
        // so they are passed over.
        if (!QFontDatabase::isPrivateFamily(family) && usable(family)) {
            return family;
        }
    }
    // With no fixed-pitch family found, the system's choice is returned all the same, so callers
    // get a name but no promise of equal widths.
    return system.family();
}

}  // namespace

QString monospaced_family() {
    // Filled on the first call, which needs the application object to exist since it queries the
    // font database. Fonts installed later are not noticed.
    static const QString family = find_monospaced_family();
    return family;
}

QFont monospaced(QFont font) {
    font.setFamilies({monospaced_family()});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

}  // namespace orvella::kit::style
