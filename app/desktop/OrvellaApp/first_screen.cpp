#include "app/desktop/OrvellaApp/first_screen.hpp"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace orvella::app {
namespace {

// The first paint of a screen's own element means the screen is on its way to the display.
class FirstScreenWatch final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint &&
            starts_first_screen(watched->objectName())) {
            done_ = true;
            // After this paint has been delivered.
            QTimer::singleShot(0, qApp, [] { QApplication::quit(); });
        }
        return false;
    }

  private:
    bool done_ = false;
};

}  // namespace

bool starts_first_screen(const QString& identifier) {
    return identifier == QStringLiteral("auth.email.input") ||
           identifier == QStringLiteral("workspace.active.root") ||
           identifier == QStringLiteral("onboarding.step") ||
           identifier == QStringLiteral("auth.locked.passphrase.input");
}

void quit_after_first_screen() {
    qApp->installEventFilter(new FirstScreenWatch(qApp));
    // A screen that never comes is a failure, not a hang.
    QTimer::singleShot(10'000, qApp, [] { QApplication::exit(1); });
}

}  // namespace orvella::app
