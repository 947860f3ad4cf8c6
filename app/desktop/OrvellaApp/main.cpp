// The desktop application's entry: the sign-in window goes on screen first, the core starts on the
// event loop's first turn. `--exit-after-launch` quits right after that turn (window shown, start
// event sent); `--exit-after-first-screen` once the first screen that takes input is drawn: the
// launch benchmark and smoke tests use them.
#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <iostream>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/storage/storage_path.hpp"
#include "app/desktop/OrvellaApp/application.hpp"
#include "app/desktop/OrvellaApp/first_screen.hpp"
#include "app/desktop/OrvellaApp/instance/single_instance.hpp"
#include "app/desktop/OrvellaKit/Core/application_version.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/active_view.hpp"
#include "lib/heap/large_blocks.hpp"

int main(int argc, char** argv) {
    orvella::heap::keep_large_blocks_for_reuse();
    orvella::capabilities::install_shell_logging();
    QApplication qt(argc, argv);
    QApplication::setApplicationName("Orvella");
    QApplication::setApplicationVersion(orvella::kit::application_version());
    // Settings (the toolbar label style) go to ~/.config/Orvella/Orvella.conf.
    QApplication::setOrganizationName("Orvella");
    QApplication::setDesktopFileName("app.orvella.Orvella");
    const auto instance = orvella::app::instance::claim_data_folder(
        orvella::capabilities::storage::default_storage_root(),
        orvella::app::instance::raise_windows);
    if (!instance.lock) {
        std::cerr << instance.message << '\n';
        return instance.exit_code;
    }
    orvella::app::Application application(orvella::kit::workspace::active_workspace_content());
    QTimer::singleShot(0, &qt, [&] { application.start(); });
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--exit-after-launch") == 0) {
            QTimer::singleShot(0, &qt, [&] { QApplication::quit(); });
        } else if (std::strcmp(argv[i], "--exit-after-first-screen") == 0) {
            orvella::app::quit_after_first_screen();
        }
    }
    return QApplication::exec();
}
