// The desktop application's entry: the main window goes on screen first, the core starts on the
// event loop's first turn. `--exit-after-launch` quits right after that turn (window shown, start
// event sent): the launch benchmark and smoke tests use it.
#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <cstring>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "app/desktop/OrvellaApp/application.hpp"

int main(int argc, char** argv) {
    orvella::capabilities::install_shell_logging();
    QApplication qt(argc, argv);
    QApplication::setApplicationName("Orvella");
    QApplication::setDesktopFileName("app.orvella.Orvella");
    orvella::app::Application application;
    application.window().show();
    QTimer::singleShot(0, &qt, [&] { application.start(); });
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--exit-after-launch") == 0) {
            QTimer::singleShot(0, &qt, [&] { QApplication::quit(); });
        }
    }
    return QApplication::exec();
}
