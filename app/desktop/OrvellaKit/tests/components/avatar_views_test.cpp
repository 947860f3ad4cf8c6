// Avatars: initials from the first two words, the photo read from storage at most 512 pixels on a
// side, and the editor's states: buttons, loading, the chosen image handed over as PNG, and the
// view model's message for each failure.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/avatar_images.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/strings/common_strings/catalog.hpp"
#include "app/desktop/OrvellaKit/Components/avatar_editor_view.hpp"
#include "app/desktop/OrvellaKit/Components/qt_text.hpp"
#include "app/desktop/OrvellaKit/Core/device_locale.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"

namespace orvella::kit {
namespace {

using capabilities::testing::png_declaring;
using capabilities::testing::run_until;
using view::components::form::AvatarEditorPreviewViewModel;
using view::components::form::AvatarEditorViewModel;
using Status = view::authenticated::active::ready::avatar::AvatarStatusViewModel;

QByteArray png_of(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

TEST(AvatarInitials, AreTheFirstCharactersOfTheFirstTwoWordsUpperCased) {
    const std::pair<const char*, const char*> cases[] = {{"first last", "FL"},
                                                         {"one", "O"},
                                                         {"one two three", "OT"},
                                                         {"  ", "?"},
                                                         {"", "?"},
                                                         {"élan vital", "ÉV"},
                                                         {"ada\tlovelace", "A"},
                                                         {" x  y ", "XY"},
                                                         {"straße", "S"},
                                                         {"e\u0301cole", "E\u0301"}};
    for (const auto& [name, initials] : cases) {
        EXPECT_EQ(avatar_initials(name), QString::fromUtf8(initials)) << name;
    }
}

TEST(AvatarView, DrawsTheStoredPhotoAtMost512PixelsAndTheInitialsWhenItCannotBeRead) {
    capabilities::testing::ensure_qt_application();
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    ::setenv("XDG_DATA_HOME", data.path().toUtf8().constData(), 1);
    const auto root = std::filesystem::path(data.path().toStdString()) / "app.orvella.Orvella";
    std::filesystem::create_directories(root / "avatars");
    QFile file(QString::fromStdString((root / "avatars" / "a.png").string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png_of({1200, 600}));
    file.close();

    const auto photo = avatar_photo({"avatars/a.png"});
    EXPECT_EQ(photo.size(), QSize(512, 256));
    EXPECT_TRUE(avatar_photo({"avatars/missing.png"}).isNull());
    EXPECT_TRUE(avatar_photo({"../escape.png"}).isNull());

    AvatarView view(AvatarSize::List);
    EXPECT_EQ(view.size(), QSize(32, 32));
    view.apply({Status::Ready{{{"avatars/a.png"}}}}, "Ada Lovelace", QStringLiteral("photo"),
               QStringLiteral("Avatar for Ada"));
    EXPECT_TRUE(view.shows_photo());
    EXPECT_EQ(view.objectName(), "photo");
    EXPECT_EQ(view.accessibleName(), "Avatar for Ada");
    view.apply({Status::Ready{{{"avatars/missing.png"}}}}, "Ada Lovelace");
    EXPECT_FALSE(view.shows_photo());
    EXPECT_EQ(view.initials(), "AL");
    ::unsetenv("XDG_DATA_HOME");
}

TEST(GroupAvatarView, IsADiscOfTheGroupsColourAtItsDiameter) {
    capabilities::testing::ensure_qt_application();
    GroupAvatarView view(40);
    EXPECT_EQ(view.size(), QSize(40, 40));
    view::authenticated::active::ready::contact_group::ContactGroupViewModel group;
    group.icon = view::icon::AppIcon::Partner;
    group.color = view::color::AppColor::Partner;
    view.apply(group);
    const QImage drawn = view.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(20, 3).rgb(), style::color(group.color, view.palette()).rgb())
        << "the disc, outside the symbol";
    EXPECT_NE(drawn.pixelColor(1, 1).rgb(), drawn.pixelColor(20, 3).rgb()) << "a circle";
}

TEST(GroupAvatarView, TintedLookIsTheGroupsSymbolOnAFaintDisc) {
    capabilities::testing::ensure_qt_application();
    GroupAvatarView view(80, nullptr, GroupAvatarLook::Tinted);
    view::authenticated::active::ready::contact_group::ContactGroupViewModel group;
    group.icon = view::icon::AppIcon::Partner;
    group.color = view::color::AppColor::Partner;
    view.apply(group);
    const QImage drawn = view.grab().toImage();
    const auto group_colour = style::color(group.color, view.palette());
    const auto window = view.palette().color(QPalette::Window);
    // Just inside the disc's rim, outside the symbol: the window's colour with a tenth of the
    // group's over it.
    const auto rim = drawn.pixelColor(40, 4);
    EXPECT_NEAR(rim.red(), window.red() * 0.9 + group_colour.red() * 0.1, 3);
    EXPECT_NEAR(rim.blue(), window.blue() * 0.9 + group_colour.blue() * 0.1, 3);
    int in_group_colour = 0;
    for (int x = 12; x < 68; ++x) {
        in_group_colour += drawn.pixelColor(x, 40).rgb() == group_colour.rgb() ? 1 : 0;
    }
    EXPECT_GT(in_group_colour, 0) << "the symbol is drawn in the group's colour";
}

class AvatarEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.resize(480, 320);
        window.show();
    }

    AvatarEditorViewModel model(bool removable = true, std::uint64_t maximum = 1 << 20) {
        // A saved picture can be removed; none cannot.
        auto made = AvatarEditorViewModel::for_locale(
            localization::Locale::English, "Ada Lovelace",
            removable ? AvatarEditorPreviewViewModel{AvatarEditorPreviewViewModel::Saved{
                            {Status::Hydrating{}}}}
                      : AvatarEditorPreviewViewModel{AvatarEditorPreviewViewModel::None{}});
        made.maximum_bytes = maximum;
        return made;
    }

    QPushButton* button(const char* name) {
        return editor->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // The application comes before the widgets, also when the test runs alone.
    bool application = (capabilities::testing::ensure_qt_application(), true);
    QWidget window;
    std::vector<commands::avatar::AvatarContent> selected;
    int removed = 0;
    AvatarEditorView* editor = new AvatarEditorView(
        avatar_editor_identifiers(QStringLiteral("workspace.contact.avatar")), false,
        [this](commands::avatar::AvatarContent content) { selected.push_back(std::move(content)); },
        [this] { ++removed; }, &window);
};

TEST_F(AvatarEditorTest, OffersRemoveOnlyWhenTheCoreDoesAndRemovesAtOnce) {
    editor->apply(model(false));
    EXPECT_TRUE(button("workspace.contact.avatar.select.button")->isVisible());
    EXPECT_TRUE(button("workspace.contact.avatar.paste.button")->isVisible());
    EXPECT_FALSE(button("workspace.contact.avatar.remove.button")->isVisible());
    EXPECT_EQ(button("workspace.contact.avatar.select.button")->text(), "Select Image");

    editor->apply(model(true));
    auto* remove = button("workspace.contact.avatar.remove.button");
    ASSERT_TRUE(remove->isVisible());
    EXPECT_EQ(remove->text(), "Remove");
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(selected.empty());
}

TEST_F(AvatarEditorTest, AChosenImageGoesOutAsPngWhileTheButtonsWait) {
    editor->apply(model());
    editor->import_image({AvatarImageSource::Kind::Data, png_of({900, 900}), {}});
    EXPECT_TRUE(editor->is_loading());
    for (const char* name :
         {"workspace.contact.avatar.select.button", "workspace.contact.avatar.paste.button",
          "workspace.contact.avatar.remove.button"}) {
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    }
    ASSERT_TRUE(run_until([this] { return !editor->is_loading(); }));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].content_extension, "png");
    const QImage image =
        QImage::fromData(QByteArray(reinterpret_cast<const char*>(selected[0].bytes.data()),
                                    static_cast<qsizetype>(selected[0].bytes.size())),
                         "png");
    EXPECT_EQ(image.size(), QSize(512, 512));
    EXPECT_TRUE(button("workspace.contact.avatar.select.button")->isEnabled());
    EXPECT_EQ(editor->alert(), nullptr);
}

TEST_F(AvatarEditorTest, EachFailureShowsItsMessageAndSelectsNothing) {
    struct Case {
        const char* what;
        std::uint64_t maximum;
        QByteArray bytes;
        std::string AvatarEditorViewModel::*message;
    };
    const Case cases[] = {
        {"not an image", 1 << 20, QByteArray("not an image"),
         &AvatarEditorViewModel::invalid_selection_message},
        {"larger than allowed", 16, png_of({64, 64}),
         &AvatarEditorViewModel::oversized_selection_message},
        // Refused from its header, never decoded.
        {"a small file declaring 40000 by 40000 pixels", 1 << 20, png_declaring(40000, 40000),
         &AvatarEditorViewModel::oversized_selection_message},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.what);
        const auto shown = model(true, failure.maximum);
        editor->apply(shown);
        editor->import_image({AvatarImageSource::Kind::Data, failure.bytes, {}});
        ASSERT_TRUE(run_until([this] { return !editor->is_loading(); }));
        ASSERT_NE(editor->alert(), nullptr);
        EXPECT_TRUE(editor->alert()->isVisible());
        EXPECT_EQ(editor->alert()->windowTitle().toStdString(), shown.selection_error_title);
        EXPECT_EQ(editor->alert()->informativeText().toStdString(), shown.*failure.message);
        for (const auto* label : editor->alert()->findChildren<QLabel*>()) {
            if (label->text().toStdString() == shown.*failure.message) {
                EXPECT_GE(label->contentsRect().width(),
                          label->fontMetrics().horizontalAdvance(label->text()))
                    << "the message stands on one line";
            }
        }
        editor->alert()->close();
    }
    EXPECT_TRUE(selected.empty());

    // A clipboard with nothing usable (a link that is not https) never starts a load.
    auto* clipboard = new QMimeData;
    clipboard->setText(QStringLiteral("http://example.com/a.png"));
    QGuiApplication::clipboard()->setMimeData(clipboard);
    QTest::mouseClick(button("workspace.contact.avatar.paste.button"), Qt::LeftButton);
    EXPECT_FALSE(editor->is_loading());
    EXPECT_EQ(editor->alert()->informativeText().toStdString(), model().unavailable_paste_message);
}

TEST_F(AvatarEditorTest, TheFileDialogIsTitledAsItsButtonAndFirstShowsEveryReadableImage) {
    editor->apply(model());
    QTest::mouseClick(button("workspace.contact.avatar.select.button"), Qt::LeftButton);
    auto* chooser = editor->findChild<QFileDialog*>(
        QStringLiteral("workspace.contact.avatar.select.button.chooser"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->windowTitle(), "Select Image");
    const auto first = chooser->nameFilters().value(0);
    EXPECT_EQ(chooser->selectedNameFilter(), first);
    const auto name = qtext(common_strings::catalog::translate(
        "active.avatar.images", localization::as_ref(device_locale())));
    EXPECT_TRUE(first.startsWith(name + QStringLiteral(" ("))) << first.toStdString();
    EXPECT_NE(name, "active.avatar.images") << "the catalogs hold the name";
    for (const auto* pattern : {"*.png", "*.jpg", "*.jpeg", "*.gif", "*.bmp"}) {
        EXPECT_TRUE(first.contains(QLatin1String(pattern))) << pattern;
    }
    chooser->reject();
}

TEST(AvatarImageSource, TakesImageDataThenFileOrHttpsLinksThenTrimmedText) {
    capabilities::testing::ensure_qt_application();
    using Kind = AvatarImageSource::Kind;
    struct Case {
        const char* text;
        std::optional<Kind> kind;
    };
    for (const auto& [text, kind] :
         {Case{"  HTTPS://example.com/a.png\n", Kind::Remote},
          Case{"file:///tmp/a.png", Kind::File}, Case{"http://example.com/a.png", std::nullopt},
          Case{"https:///a.png", std::nullopt}, Case{"just words", std::nullopt}}) {
        QMimeData clipboard;
        clipboard.setText(QString::fromLatin1(text));
        const auto source = avatar_image_source(clipboard);
        EXPECT_EQ(source ? std::optional(source->kind) : std::nullopt, kind) << text;
    }
    QMimeData image;
    image.setData(QStringLiteral("image/png"), png_of({4, 4}));
    image.setText(QStringLiteral("https://example.com/a.png"));
    ASSERT_TRUE(avatar_image_source(image));
    EXPECT_EQ(avatar_image_source(image)->kind, Kind::Data) << "image data comes first";
}

}  // namespace
}  // namespace orvella::kit
