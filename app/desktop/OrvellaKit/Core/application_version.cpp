/*
 * Returns the version text that the ORVELLA_APPLICATION_VERSION macro supplies at compile time.
 */
#include "app/desktop/OrvellaKit/Core/application_version.hpp"

namespace orvella::kit {

QString application_version() {
    return QStringLiteral(ORVELLA_APPLICATION_VERSION);
}

}  // namespace orvella::kit
