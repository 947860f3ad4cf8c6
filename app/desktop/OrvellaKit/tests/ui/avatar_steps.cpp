#include "app/desktop/OrvellaKit/tests/ui/avatar_steps.hpp"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <cstdlib>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/sidebar_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"

namespace orvella::kit::ui_testing {

using capabilities::testing::run_until;

namespace {

// A photo of the smallest avatar (20 pixels across) holds about 300 pixels; text and tints hold
// none of these colours.
constexpr int least_pixels = 150;
constexpr int tolerance = 24;

bool near(QRgb pixel, QColor colour) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

}  // namespace

bool write_image(const QString& path, QSize size, QColor colour, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, format);
}

bool write_corrupt_png(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    return file.write(signature + QByteArray(4096, '\x5a')) == 8 + 4096;
}

void choose_avatar_file(const QString& base, const QString& path, const std::string& shot) {
    click(base + QStringLiteral(".select.button"));
    const auto chooser = base + QStringLiteral(".select.button.chooser");
    auto* dialog = qobject_cast<QFileDialog*>(wait_for(chooser));
    ASSERT_NE(dialog, nullptr) << "the file dialog opens";
    const auto name = QStringLiteral("fileNameEdit");
    auto* field = qobject_cast<QLineEdit*>(wait_for_enabled(name));
    ASSERT_NE(field, nullptr) << "the dialog has a field for the file's name";
    // The dialog takes the keyboard once the window system has made it the active window; a
    // field without the keyboard takes the name of the file the dialog finds for the path in
    // place of the path.
    if (!run_until([dialog] { return dialog->isActiveWindow(); }, std::chrono::seconds(5))) {
        dialog->activateWindow();
    }
    ASSERT_TRUE(run_until([dialog] { return dialog->isActiveWindow(); }))
        << "the dialog is the active window";
    type_into(name, path);
    ASSERT_TRUE(field->hasFocus()) << "the field has the keyboard";
    EXPECT_EQ(field->text(), path);
    screenshot(shot);
    // The field's completion list, when it shows, takes the keys: Escape closes it alone.
    capabilities::testing::run_for(std::chrono::milliseconds(300));
    if (auto* list = field->completer() != nullptr ? field->completer()->popup() : nullptr;
        list != nullptr && list->isVisible()) {
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_TRUE(run_until([list] { return !list->isVisible(); })) << "the list closes";
    }
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(run_until([&chooser] { return visible_widget(chooser) == nullptr; }))
        << "the dialog closes on the typed file";
}

bool shows_colour(const QImage& image, QColor colour) {
    const auto pixels = image.convertToFormat(QImage::Format_RGB32);
    int found = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (near(line[x], colour) && ++found >= least_pixels) {
                return true;
            }
        }
    }
    return false;
}

bool shows_colour(const QString& name, QColor colour) {
    auto* widget = visible_widget(name);
    return widget != nullptr && shows_colour(widget->grab().toImage(), colour);
}

bool contact_row_shows_colour(const QString& contact_id, QColor colour) {
    return shows_colour(contact_row_image(contact_id), colour);
}

}  // namespace orvella::kit::ui_testing
