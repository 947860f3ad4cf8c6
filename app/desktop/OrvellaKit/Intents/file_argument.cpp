/*
 * Registers FileArgument and its list with Qt D-Bus, using the header's stream operators for
 * marshalling.
 */
#include "app/desktop/OrvellaKit/Intents/file_argument.hpp"

#include <QDBusMetaType>

namespace orvella::kit::intents {

void register_file_argument() {
    qDBusRegisterMetaType<FileArgument>();
    qDBusRegisterMetaType<QList<FileArgument>>();
}

}  // namespace orvella::kit::intents
