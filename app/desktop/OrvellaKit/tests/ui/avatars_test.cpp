// A contact's picture, in the real application against the local server, on two devices of one
// account: on the first, onboarded with Grace, which admits the second (this test program started
// again on its own scenario), her form's avatar editor takes a PNG file and then a JPEG file, each
// typed into the file dialog as a person types a path; once the form is saved the picture shows
// in her sidebar row and on her screen, on the first device and then on the second. An image file
// too large to be a picture and a file that is no image are each refused with the editor's alert,
// and her picture stays as it was. The image files are made by the test in a folder of its own,
// each in a colour nothing else on screen has, so the picture is found by its colour. The user's
// own picture is imported from a PNG file on her screen's form, replaced by one pasted from the
// clipboard and removed again; her sidebar entry and her screen follow each step. A screenshot of
// every step. Run through tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <tuple>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/avatar_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/peer_process.hpp"
#include "app/desktop/OrvellaKit/tests/ui/second_device_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/sidebar_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using Avatars = AppSession;
using namespace std::chrono_literals;

const QString second_device_scenario = QStringLiteral("Avatars.SecondDeviceProcess");
// The notes the devices leave each other: a picture saved on the first, seen on the second.
const QString second_ready = QStringLiteral("second-shows-grace");
const QString png_saved = QStringLiteral("png-saved");
const QString png_seen = QStringLiteral("png-seen");
const QString jpeg_saved = QStringLiteral("jpeg-saved");
const QString jpeg_seen = QStringLiteral("jpeg-seen");

const QString form = QStringLiteral("workspace.contact.workflow");
const QString preview = QStringLiteral("workspace.contact.avatar.preview");
const QString save_button = QStringLiteral("workspace.contact.save.button");
const QString cancel_button = QStringLiteral("workspace.contact.cancel.button");

// Grace's screen from her sidebar row, then her form from the screen's toolbar.
void open_contact_form(const QString& contact_id) {
    ASSERT_NE(wait_for("sidebar.contacts.list"), nullptr) << "the sidebar lists contacts";
    ASSERT_NO_FATAL_FAILURE(choose_contact_row(contact_id));
    ASSERT_NE(wait_for("profile.individual.screen"), nullptr) << "her screen opens";
    click("app.screen.command.primary.toolbar.button");
    ASSERT_NE(wait_for(form), nullptr) << "her form opens";
}

// Her picture becomes the image of the file: the preview shows it, and once the form is saved
// her sidebar row and her screen show it too.
void import_picture(const QString& contact_id, const QString& file, QColor colour,
                    const std::string& shot) {
    ASSERT_NO_FATAL_FAILURE(open_contact_form(contact_id));
    ASSERT_NO_FATAL_FAILURE(choose_avatar_file("workspace.contact.avatar", file, shot + "-dialog"));
    EXPECT_TRUE(run_until([&] { return shows_colour(preview, colour); }))
        << "the preview shows the chosen picture";
    ASSERT_NE(wait_for_enabled(save_button), nullptr) << "the form can be saved";
    screenshot(shot + "-chosen");
    click(save_button);
    expect_flow_ended();
    // The saved picture is scaled and stored before it shows: as long as on the second device.
    EXPECT_TRUE(run_until([&] { return contact_row_shows_colour(contact_id, colour); }, 60s))
        << "her sidebar row shows the picture";
    EXPECT_TRUE(run_until([&] { return shows_colour("profile.individual.screen", colour); }, 60s))
        << "her screen shows the picture";
    screenshot(shot + "-saved");
}

// The editor refuses the file with the alert's message, and her picture stays.
void refuse_picture(const QString& file, const QString& message, QColor kept,
                    const std::string& shot) {
    ASSERT_NO_FATAL_FAILURE(choose_avatar_file("workspace.contact.avatar", file, shot + "-dialog"));
    auto* alert = qobject_cast<QMessageBox*>(wait_for(preview + QStringLiteral(".error")));
    ASSERT_NE(alert, nullptr) << "the editor says why it cannot use the file";
    EXPECT_EQ(alert->text(), "Couldn’t Use Image");
    EXPECT_EQ(alert->informativeText(), message);
    screenshot(shot);
    press(Qt::Key_Return);
    EXPECT_TRUE(run_until([] {
        return visible_widget(preview + QStringLiteral(".error")) == nullptr;
    })) << "the alert closes";
    EXPECT_TRUE(shows_colour(preview, kept)) << "the preview keeps the saved picture";
}

TEST_F(Avatars,
       APngThenAJpegBecomeAContactsPictureOnBothDevicesAndOversizedOrCorruptFilesAreRefused) {
    const QDir images(QString::fromStdString((root_ / "images").string()));
    ASSERT_TRUE(images.mkpath(QStringLiteral(".")));
    // Larger than 512 pixels, so the editor scales it down.
    const auto png = images.filePath(QStringLiteral("grace.png"));
    ASSERT_TRUE(write_image(png, {1024, 768}, png_colour, "PNG"));
    const auto jpeg = images.filePath(QStringLiteral("grace.jpg"));
    ASSERT_TRUE(write_image(jpeg, {640, 480}, jpeg_colour, "JPEG"));
    // An uncompressed picture of more than 64 MiB.
    const auto oversized = images.filePath(QStringLiteral("poster.bmp"));
    ASSERT_TRUE(write_image(oversized, {4800, 4800}, jpeg_colour, "BMP"));
    const auto corrupt = images.filePath(QStringLiteral("broken.png"));
    ASSERT_TRUE(write_corrupt_png(corrupt));

    const auto mailbox = QString::fromStdString((root_ / "mailbox").string());
    auto application = launch("first");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));
    QString grace;
    ASSERT_TRUE(run_until([&grace] {
        grace = listed_contact_id(QStringLiteral("Grace Hopper"));
        return !grace.isEmpty();
    })) << "the sidebar lists Grace";
    EXPECT_FALSE(contact_row_shows_colour(grace, png_colour)) << "no picture before the import";

    // A new code for the address may be asked for only some time after the last one.
    server_.advance(devserver::Policy{}.code_interval);
    PeerProcess second(second_device_scenario, mailbox, server_.base_url());
    ASSERT_NO_FATAL_FAILURE(admit_second_device(second, mailbox, [this] {
        return QString::fromStdString(server_.code("sign-in", email));
    }));
    ASSERT_TRUE(second.wait_for_note(second_ready, 120s)) << "the second device shows Grace";
    // The person turns back to the first device, whose window comes over the second's.
    for (auto* window : windows_of(*application)) {
        if (window->isVisible()) {
            window->raise();
            window->activateWindow();
        }
    }

    ASSERT_NO_FATAL_FAILURE(import_picture(grace, png, png_colour, "png"));
    ASSERT_NO_FATAL_FAILURE(post_note(mailbox, png_saved));
    EXPECT_TRUE(second.wait_for_note(png_seen, 120s)) << "the second device shows the PNG";
    ASSERT_NO_FATAL_FAILURE(import_picture(grace, jpeg, jpeg_colour, "jpeg"));
    EXPECT_FALSE(contact_row_shows_colour(grace, png_colour)) << "the JPEG replaced the PNG";
    ASSERT_NO_FATAL_FAILURE(post_note(mailbox, jpeg_saved));
    EXPECT_TRUE(second.wait_for_note(jpeg_seen, 120s)) << "the second device shows the JPEG";
    // Its windows close before this device's are used again.
    EXPECT_EQ(second.wait_finished(60s), 0) << "the second device's steps all pass";

    ASSERT_NO_FATAL_FAILURE(open_contact_form(grace));
    ASSERT_NO_FATAL_FAILURE(refuse_picture(oversized, QStringLiteral("Choose a smaller image."),
                                           jpeg_colour, "oversized-refused"));
    ASSERT_NO_FATAL_FAILURE(refuse_picture(corrupt, QStringLiteral("Choose a valid image file."),
                                           jpeg_colour, "corrupt-refused"));
    click(cancel_button);
    expect_flow_ended();
    EXPECT_TRUE(contact_row_shows_colour(grace, jpeg_colour)) << "her row keeps the JPEG";
    EXPECT_TRUE(shows_colour("profile.individual.screen", jpeg_colour))
        << "her screen keeps the JPEG";
    screenshot("refusals-changed-nothing");
}

const QString own_form = QStringLiteral("workspace.user.workflow");
const QString own_avatar = QStringLiteral("workspace.user.avatar");
const QString own_preview = QStringLiteral("workspace.user.avatar.preview");
const QString own_save = QStringLiteral("workspace.user.save.button");
const QString own_entry = QStringLiteral("sidebar.user.row");
const QString own_screen = QStringLiteral("profile.individual.screen");

// Her form from her screen's toolbar; the screen from her sidebar entry.
void open_user_form() {
    click(own_entry);
    ASSERT_NE(wait_for("profile.individual.name.user"), nullptr) << "the user's screen opens";
    click("app.screen.command.primary.toolbar.button");
    ASSERT_NE(wait_for(own_form), nullptr) << "the user's form opens";
}

// Saves her form; her sidebar entry and her screen then show the colour, or no longer show it.
void save_user_picture(QColor colour, bool shown, const std::string& shot) {
    ASSERT_NE(wait_for_enabled(own_save), nullptr) << "the form can be saved";
    screenshot(shot + "-form");
    click(own_save);
    expect_flow_ended();
    const auto said = shot + (shown ? ": shows" : ": no longer shows");
    // The saved picture is scaled and stored before it shows, as a contact's is.
    EXPECT_TRUE(run_until([&] { return shows_colour(own_entry, colour) == shown; }, 60s))
        << "her sidebar entry " << said << " the picture";
    EXPECT_TRUE(run_until([&] { return shows_colour(own_screen, colour) == shown; }, 60s))
        << "her screen " << said << " the picture";
    screenshot(shot + "-saved");
}

TEST_F(Avatars, TheUsersOwnPictureIsImportedThenPastedOverAndRemoved) {
    const QDir images(QString::fromStdString((root_ / "images").string()));
    ASSERT_TRUE(images.mkpath(QStringLiteral(".")));
    const auto png = images.filePath(QStringLiteral("ada.png"));
    ASSERT_TRUE(write_image(png, {800, 800}, png_colour, "PNG"));
    auto application = launch("user");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));
    ASSERT_NE(wait_for(own_entry), nullptr) << "the sidebar shows the user";
    EXPECT_FALSE(shows_colour(own_entry, png_colour)) << "no picture before the import";

    ASSERT_NO_FATAL_FAILURE(open_user_form());
    ASSERT_NO_FATAL_FAILURE(choose_avatar_file(own_avatar, png, "imported-dialog"));
    EXPECT_TRUE(run_until([] { return shows_colour(own_preview, png_colour); }))
        << "the preview shows the chosen picture";
    ASSERT_NO_FATAL_FAILURE(save_user_picture(png_colour, true, "imported"));

    // A picture copied in another program.
    QImage copied(640, 480, QImage::Format_RGB32);
    copied.fill(jpeg_colour);
    QGuiApplication::clipboard()->setImage(copied);
    ASSERT_NO_FATAL_FAILURE(open_user_form());
    click(own_avatar + QStringLiteral(".paste.button"));
    EXPECT_TRUE(run_until([] { return shows_colour(own_preview, jpeg_colour); }))
        << "the preview shows the pasted picture";
    ASSERT_NO_FATAL_FAILURE(save_user_picture(jpeg_colour, true, "pasted"));
    EXPECT_FALSE(shows_colour(own_entry, png_colour)) << "the pasted picture replaced the PNG";

    ASSERT_NO_FATAL_FAILURE(open_user_form());
    click(own_avatar + QStringLiteral(".remove.button"));
    EXPECT_TRUE(run_until([] { return !shows_colour(own_preview, jpeg_colour); }))
        << "the preview no longer shows the picture";
    ASSERT_NO_FATAL_FAILURE(save_user_picture(jpeg_colour, false, "removed"));
}

// The second device's side of the scenario above, in the process that scenario starts: Grace's
// row and screen show each picture the first device saves.
TEST_F(Avatars, SecondDeviceProcess) {
    const auto peer = peer_setting();
    if (!peer) {
        GTEST_SKIP() << "the second device of "
                        "Avatars."
                        "APngThenAJpegBecomeAContactsPictureOnBothDevicesAndOversizedOrCorruptFiles"
                        "AreRefused";
    }
    server_url_ = peer->server_url;
    auto second = launch("second");
    ASSERT_NO_FATAL_FAILURE(ask_for_code("auth.email.submit.button", "sign-in"));
    ASSERT_NO_FATAL_FAILURE(wait_for_admission(*peer));
    ASSERT_TRUE(lists("Grace Hopper", 20s)) << "the second sidebar lists Grace";
    const auto grace = listed_contact_id(QStringLiteral("Grace Hopper"));
    ASSERT_NO_FATAL_FAILURE(choose_contact_row(grace));
    ASSERT_NE(wait_for("profile.individual.screen"), nullptr) << "her screen opens";
    ASSERT_NO_FATAL_FAILURE(post_note(peer->mailbox, second_ready));
    for (const auto& [saved, seen, colour, shot] :
         {std::tuple{png_saved, png_seen, png_colour, "second-device-png"},
          std::tuple{jpeg_saved, jpeg_seen, jpeg_colour, "second-device-jpeg"}}) {
        ASSERT_TRUE(wait_for_note(peer->mailbox, saved, 120s)) << "the first device saves it";
        EXPECT_TRUE(run_until([&] { return contact_row_shows_colour(grace, colour); }, 60s))
            << "her sidebar row shows " << shot;
        EXPECT_TRUE(
            run_until([&] { return shows_colour("profile.individual.screen", colour); }, 60s))
            << "her screen shows " << shot;
        screenshot(shot);
        ASSERT_NO_FATAL_FAILURE(post_note(peer->mailbox, seen));
    }
}

}  // namespace
}  // namespace orvella::kit::ui_testing
