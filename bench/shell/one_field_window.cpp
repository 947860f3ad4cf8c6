// The launch benchmark's reference: a Qt Widgets program of one text field in a window, started
// as the application is, which quits once the field has painted. What any Qt program on this
// machine takes to its first drawn field, against which the application's first screen is read.
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Quits after the field's first paint has been delivered.
class FirstPaint final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("field")) {
            QTimer::singleShot(0, qApp, [] { QApplication::quit(); });
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("field"));
    layout->addWidget(field);
    application.installEventFilter(new FirstPaint(&application));
    window.show();
    return QApplication::exec();
}
