// The application's version: the build's project version, the one every screen and the desktop
// show.
#pragma once

#include <QString>

namespace orvella::kit {

QString application_version();

}  // namespace orvella::kit
