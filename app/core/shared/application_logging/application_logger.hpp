// The shell's application logger, installed once per process through the byte interface. No part
// of the core writes to it (core records go to the platform log); it exists so the shell's own
// logging can be handed to the core's process.
#pragma once

#include <string_view>

#include "app/core/shared/include/orvella_core.h"

namespace orvella::shared::application_logging {

class ApplicationLogger {
  public:
    ApplicationLogger(void* object, const ApplicationLoggerCallbacks* table)
        : object_(object), table_(table) {}
    ~ApplicationLogger();
    ApplicationLogger(const ApplicationLogger&) = delete;
    ApplicationLogger& operator=(const ApplicationLogger&) = delete;

    // Passes three texts, each framed as a u32 little-endian byte count and its bytes.
    void log(std::string_view first, std::string_view second, std::string_view third) const;

  private:
    void* object_;
    const ApplicationLoggerCallbacks* table_;
};

// Installs the logger unless one is installed already; the first installation wins and a later
// one is released at once. Returns whether it was installed.
bool install(void* object, const ApplicationLoggerCallbacks* table);

// The installed logger, or nullptr.
const ApplicationLogger* installed();

}  // namespace orvella::shared::application_logging
