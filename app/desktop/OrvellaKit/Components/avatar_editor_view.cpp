/*
 * Lets the user choose, paste or remove an avatar picture and shows the current one. A chosen file
 * or the clipboard becomes an `AvatarImageSource`; `import_image` takes it to a worker thread, by
 * way of a download if it is a link, where it is turned into a PNG within the model's limit. The
 * result returns to the main thread in `finish`, which gives the bytes to the caller's `Select`
 * function or shows the model's message. The view does not change its own preview then: it shows
 * what the next `apply` brings. `loading_` admits one import at a time.
 */
#include "app/desktop/OrvellaKit/Components/avatar_editor_view.hpp"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/serial_worker.hpp"
#include "app/desktop/OrvellaKit/Components/avatar_download.hpp"
#include "app/desktop/OrvellaKit/Components/avatar_image_check.hpp"
#include "app/desktop/OrvellaKit/Components/interface_text.hpp"
#include "app/desktop/OrvellaKit/Style/error_tint.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit {
namespace {

// A download is bounded whatever the view model allows.
constexpr std::uint64_t download_limit = 32 * 1024 * 1024;
// A file larger than this is too large for an avatar picture; it is not read at all.
constexpr qint64 file_limit = 64 * 1024 * 1024;
// The refusal's width, its symbol and margins included.
constexpr int alert_text_width = 420;

// Images are read and converted here, one at a time, away from the window; a result reaches its
// editor through the main thread's queue. Our own thread rather than Qt's pool, so that both
// hand-offs go through locks the thread sanitizer sees.
capabilities::SerialWorker& image_loader() {
    // One worker for all editors, started on first use. Its jobs must not touch a widget; they get
    // copies of what they need and answer through the main queue.
    static capabilities::SerialWorker worker;
    return worker;
}

// Returns empty bytes when the image cannot be written, which `load_avatar_image` reports as
// `Invalid`.
QByteArray png_bytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        return {};
    }
    return bytes;
}

AvatarLoad read_file(const QString& path, std::uint64_t maximum_bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return AvatarSelectionError::Invalid;
    }
    // Checked before `readAll`, so an oversized file never fills memory. This limit is on the file
    // as stored; `maximum_bytes` is on the PNG made from it, so a file larger than that maximum
    // can still be accepted.
    if (file.size() > file_limit) {
        return AvatarSelectionError::TooLarge;
    }
    return load_avatar_image(file.readAll(), maximum_bytes);
}

// "Images (*.bmp *.gif *.jpeg *.jpg *.png …)": the file names of every picture type the import
// can read, under the catalog's name for them.
QString readable_images_filter() {
    const QMimeDatabase types;
    QStringList patterns;
    for (const auto& name : QImageReader::supportedMimeTypes()) {
        const auto type = types.mimeTypeForName(QString::fromLatin1(name));
        // Leaves out names the MIME database does not know and readable formats that are not
        // pictures by type.
        if (type.isValid() && type.name().startsWith(QLatin1String("image/"))) {
            patterns += type.globPatterns();
        }
    }
    // Several names can lead to the same type or pattern, so repeats are removed, and sorting
    // keeps the list's order independent of the reader's.
    patterns.sort();
    patterns.removeDuplicates();
    const auto label = interface_text("active.avatar.images");
    return QStringLiteral("%1 (%2)").arg(label, patterns.join(QLatin1Char(' ')));
}

}  // namespace

// With the base "user.avatar" the preview is named "user.avatar.preview" and the first button
// "user.avatar.select.button".
AvatarEditorIdentifiers avatar_editor_identifiers(const QString& base) {
    return {base + QStringLiteral(".preview"), base + QStringLiteral(".select.button"),
            base + QStringLiteral(".paste.button"), base + QStringLiteral(".remove.button")};
}

// Decides by the address alone, without looking whether anything is there. An "http" link, a
// relative address or an "https" one without a host gives nothing.
std::optional<AvatarImageSource> avatar_image_source(const QUrl& url) {
    if (url.isLocalFile()) {
        return AvatarImageSource{AvatarImageSource::Kind::File, {}, url};
    }
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
        !url.host().isEmpty()) {
        return AvatarImageSource{AvatarImageSource::Kind::Remote, {}, url};
    }
    return std::nullopt;
}

// Goes from the most direct form to the least: encoded picture, decoded image, address, text. An
// application often offers several at once, and the picture itself is preferred to a link to it.
std::optional<AvatarImageSource> avatar_image_source(const QMimeData& clipboard) {
    for (const char* type : {"image/png", "image/tiff"}) {
        const auto format = QString::fromLatin1(type);
        if (clipboard.hasFormat(format)) {
            return AvatarImageSource{AvatarImageSource::Kind::Data, clipboard.data(format), {}};
        }
    }
    if (clipboard.hasImage()) {
        // An image that cannot be converted comes out null, and the search goes on to the
        // addresses. A good one is encoded as PNG so that it follows the same path as copied
        // bytes.
        const auto image = qvariant_cast<QImage>(clipboard.imageData());
        if (!image.isNull()) {
            return AvatarImageSource{AvatarImageSource::Kind::Data, png_bytes(image), {}};
        }
    }
    if (clipboard.hasUrls() && !clipboard.urls().isEmpty()) {
        // The first address settles it: if it is not acceptable, neither the others nor the text
        // are tried.
        return avatar_image_source(clipboard.urls().first());
    }
    if (clipboard.hasText()) {
        // Trimmed because copied links often bring a space or line break along. An ordinary word
        // such as "hello" can pass as a relative address here, but has no scheme and is turned
        // down by the overload for addresses.
        const QUrl url(clipboard.text().trimmed(), QUrl::StrictMode);
        if (url.isValid()) {
            return avatar_image_source(url);
        }
    }
    return std::nullopt;
}

AvatarLoad load_avatar_image(const QByteArray& bytes, std::uint64_t maximum_bytes) {
    // Refused from its header, a picture declaring more pixels than a photo has is never decoded.
    if (avatar_header_refusal(bytes) == AvatarImageRefusal::TooManyPixels) {
        return AvatarSelectionError::TooLarge;
    }
    // Other header refusals are not reported separately; such bytes get their verdict from the
    // decoding.
    const auto image = avatar_image(bytes);
    if (image.isNull()) {
        return AvatarSelectionError::Invalid;
    }
    auto png = png_bytes(image);
    if (png.isEmpty()) {
        return AvatarSelectionError::Invalid;
    }
    // The limit is inclusive and measures the finished PNG, not the input: with a maximum of 1000
    // bytes, a PNG of 1000 passes and one of 1001 is `TooLarge`.
    if (static_cast<std::uint64_t>(png.size()) > maximum_bytes) {
        return AvatarSelectionError::TooLarge;
    }
    return png;
}

AvatarEditorView::AvatarEditorView(AvatarEditorIdentifiers identifiers, bool shows_label,
                                   Select select, Remove remove, QWidget* parent)
    : QWidget(parent),
      identifiers_(std::move(identifiers)),
      select_(std::move(select)),
      remove_(std::move(remove)),
      label_(new QLabel),
      preview_(new AvatarView(AvatarSize::Detail)),
      actions_(new QBoxLayout(QBoxLayout::LeftToRight)),
      select_button_(new QPushButton),
      paste_button_(new QPushButton),
      remove_button_(new QPushButton) {
    // The widgets were created without a parent; the layouts make them children of this view,
    // which deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::spacing::label);
    label_->setFont(style::headline(label_->font()));
    label_->setVisible(shows_label);
    layout->addWidget(label_);
    preview_->setObjectName(identifiers_.preview);
    layout->addWidget(preview_, 0, Qt::AlignHCenter);
    select_button_->setObjectName(identifiers_.select_button);
    select_button_->setDefault(false);
    paste_button_->setObjectName(identifiers_.paste_button);
    remove_button_->setObjectName(identifiers_.remove_button);
    style::tint_error(*remove_button_, QPalette::ButtonText);
    actions_->setSpacing(style::spacing::label);
    // With a stretch on either side, the buttons stay centred in a row as well as in a column.
    actions_->addStretch();
    for (auto* button : {select_button_, paste_button_, remove_button_}) {
        actions_->addWidget(button, 0, Qt::AlignCenter);
    }
    actions_->addStretch();
    layout->addLayout(actions_);
    connect(select_button_, &QPushButton::clicked, this, [this] { choose_file(); });
    connect(paste_button_, &QPushButton::clicked, this, [this] { paste(); });
    connect(remove_button_, &QPushButton::clicked, this, [this] {
        // The caller may pass no function, and the button then does nothing.
        if (remove_) {
            remove_();
        }
    });
}

// An unchanged model returns early, which saves decoding a selected picture again. Before the
// first call `model_` is empty and equals no model, so the first one is always drawn.
void AvatarEditorView::apply(const view::components::form::AvatarEditorViewModel& model) {
    if (model_ == model) {
        return;
    }
    model_ = model;
    const auto label = QString::fromStdString(model.label);
    if (label_->text() != label) {
        label_->setText(label);
    }
    using Preview = view::components::form::AvatarEditorPreviewViewModel;
    if (const auto* saved = orvella::get_if<Preview::Saved>(&model.preview.value)) {
        preview_->apply(saved->status, model.name, identifiers_.preview,
                        QString::fromStdString(model.preview_accessibility_label));
    } else if (const auto* selected = orvella::get_if<Preview::Selected>(&model.preview.value)) {
        // The selected bytes are copied and decoded here, on the window's thread, each time a
        // changed model carries them.
        preview_->apply_image(
            avatar_image(QByteArray(reinterpret_cast<const char*>(selected->bytes.data()),
                                    static_cast<qsizetype>(selected->bytes.size()))),
            model.name);
    } else {
        preview_->apply({}, model.name, identifiers_.preview,
                        QString::fromStdString(model.preview_accessibility_label));
    }
    preview_->setAccessibleName(QString::fromStdString(model.preview_accessibility_label));
    // Text and accessible name change together, and only when the text differs, so an ordinary
    // update does not disturb the layout.
    const auto show_text = [](QPushButton& button, const std::string& text) {
        const auto value = QString::fromStdString(text);
        if (button.text() != value) {
            button.setText(value);
            button.setAccessibleName(value);
        }
    };
    show_text(*select_button_, model.select_image_label);
    show_text(*paste_button_, model.paste_image_label);
    show_text(*remove_button_, model.remove_image_label.value_or(""));
    // Without a label there is nothing to remove, and the button is hidden. This must come before
    // `fit_actions`, which counts only the buttons that are shown.
    remove_button_->setVisible(model.remove_image_label.has_value());
    fit_actions();
}

void AvatarEditorView::choose_file() {
    // The dialog is built once and reused. Its signal is connected in this block for that reason:
    // connected at each opening, one chosen file would be imported several times.
    if (chooser_ == nullptr) {
        chooser_ = new QFileDialog(this);
        chooser_->setObjectName(identifiers_.select_button + QStringLiteral(".chooser"));
        chooser_->setFileMode(QFileDialog::ExistingFile);
        // Photos are looked for where the desktop keeps pictures, never in the folder the
        // application happened to start in.
        const auto pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        chooser_->setDirectory(QDir(pictures).exists() ? pictures : QDir::homePath());
        chooser_->setMimeTypeFilters({QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
                                      QStringLiteral("image/gif"), QStringLiteral("image/webp"),
                                      QStringLiteral("image/tiff"), QStringLiteral("image/bmp"),
                                      QStringLiteral("application/octet-stream")});
        // Every picture the import reads is shown at first; one type at a time after it.
        auto filters = chooser_->nameFilters();
        // The name filters exist only once the MIME types are set, so they are read back, extended
        // at the front and set again. Setting the MIME types after this would drop the added
        // entry.
        filters.prepend(readable_images_filter());
        chooser_->setNameFilters(filters);
        chooser_->selectNameFilter(filters.front());
        chooser_->setWindowModality(Qt::WindowModal);
        // Cancelling shows nothing; a chosen file is loaded.
        connect(chooser_, &QFileDialog::fileSelected, this, [this](const QString& path) {
            if (path.isEmpty()) {
                show_error(model_ ? model_->invalid_selection_message : std::string());
                return;
            }
            import_image({AvatarImageSource::Kind::File, {}, QUrl::fromLocalFile(path)});
        });
    }
    // Titled with the button that opened it.
    const auto title = model_ ? QString::fromStdString(model_->select_image_label) : QString();
    if (chooser_->windowTitle() != title) {
        chooser_->setWindowTitle(title);
    }
    // Returns at once; the choice arrives later through `fileSelected`.
    chooser_->open();
}

void AvatarEditorView::paste() {
    const auto* clipboard = QGuiApplication::clipboard()->mimeData();
    // A missing clipboard and one without a usable picture or address end in the same message.
    const auto source = clipboard != nullptr ? avatar_image_source(*clipboard) : std::nullopt;
    if (!source) {
        show_error(model_ ? model_->unavailable_paste_message : std::string());
        return;
    }
    import_image(*source);
}

void AvatarEditorView::import_image(const AvatarImageSource& source) {
    // Ignored before the first model, which holds the limit, and while another import runs.
    // Disabled buttons alone would not cover a call that comes another way.
    if (!model_ || loading_) {
        return;
    }
    set_loading(true);
    // Copied now, since the job runs on another thread and the model may be replaced meanwhile.
    const auto maximum = model_->maximum_bytes;
    // The editor may be gone before the answer comes. The pointer is tested inside the posted
    // function, on the main thread where widgets are destroyed, so the editor cannot vanish
    // between the test and `finish`.
    QPointer<AvatarEditorView> self(this);
    const auto answer = [self](AvatarLoad load) {
        capabilities::post_to_main([self, load = std::move(load)]() mutable {
            if (self) {
                self->finish(std::move(load));
            }
        });
    };
    switch (source.kind) {
        case AvatarImageSource::Kind::Data:
            image_loader().post([bytes = source.data, maximum, answer] {
                answer(load_avatar_image(bytes, maximum));
            });
            return;
        case AvatarImageSource::Kind::File:
            image_loader().post([path = source.url.toLocalFile(), maximum, answer] {
                answer(read_file(path, maximum));
            });
            return;
        case AvatarImageSource::Kind::Remote:
            break;
    }
    if (network_ == nullptr) {
        // Created for the first link and owned by the view.
        network_ = new QNetworkAccessManager(this);
    }
    // The download may be larger than the avatar: its picture is reduced to fit afterwards.
    download_avatar_image(*network_, source.url, download_limit,
                          [maximum, answer](AvatarLoad load) {
                              if (auto* bytes = std::get_if<QByteArray>(&load)) {
                                  // The download only brings raw bytes, on the window's thread;
                                  // decoding them goes to the worker like any other picture. A 5
                                  // MiB photo passes the download's limit and is then judged by
                                  // the size of its PNG.
                                  image_loader().post([bytes = std::move(*bytes), maximum, answer] {
                                      answer(load_avatar_image(bytes, maximum));
                                  });
                                  return;
                              }
                              // A refusal takes the main queue too, so `finish` runs after
                              // `import_image` has returned, even when the download is refused at
                              // once.
                              answer(std::move(load));
                          });
}

void AvatarEditorView::finish(AvatarLoad load) {
    if (const auto* bytes = std::get_if<QByteArray>(&load)) {
        if (select_) {
            // Labelled "png" whatever was chosen, because every successful load ends in
            // `png_bytes`.
            select_({{bytes->begin(), bytes->end()}, std::string("png")});
        }
    } else if (model_) {
        switch (std::get<AvatarSelectionError>(load)) {
            case AvatarSelectionError::TooLarge:
                show_error(model_->oversized_selection_message);
                break;
            case AvatarSelectionError::DownloadFailed:
                show_error(model_->download_failure_message);
                break;
            case AvatarSelectionError::Invalid:
                show_error(model_->invalid_selection_message);
                break;
        }
    }
    // Reached after success and failure alike; a path that returned earlier would leave the
    // buttons disabled and block later imports. Until here, an import started from within
    // `select_` is ignored.
    set_loading(false);
}

void AvatarEditorView::show_error(const std::string& message) {
    if (!model_) {
        return;
    }
    // One box serves every error: a later one replaces the texts of the earlier.
    if (alert_ == nullptr) {
        alert_ = new QMessageBox(this);
        alert_->setObjectName(identifiers_.preview + QStringLiteral(".error"));
        alert_->setIcon(QMessageBox::Warning);
        alert_->setStandardButtons(QMessageBox::Ok);
        alert_->setWindowModality(Qt::WindowModal);
    }
    const auto title = QString::fromStdString(model_->selection_error_title);
    alert_->setWindowTitle(title);
    alert_->setText(title);
    alert_->setInformativeText(QString::fromStdString(message));
    // Wide enough for a sentence on a line: the message box alone sizes its text to a narrow
    // column. Setting the message lays the box out anew, so the strut goes in after it.
    if (auto* grid = qobject_cast<QGridLayout*>(alert_->layout())) {
        grid->addItem(
            new QSpacerItem(alert_text_width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
    alert_->open();
}

void AvatarEditorView::set_loading(bool loading) {
    // The flag stops `import_image`, the disabled buttons show it to the user; both change only
    // here, so they agree.
    loading_ = loading;
    for (auto* button : {select_button_, paste_button_, remove_button_}) {
        button->setEnabled(!loading);
    }
}

void AvatarEditorView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fit_actions();
}

void AvatarEditorView::fit_actions() {
    int row = 0;
    int shown = 0;
    for (auto* button : {select_button_, paste_button_, remove_button_}) {
        // Asks whether the button would show if this view did, so the count is right before the
        // window first appears.
        if (button->isVisibleTo(this)) {
            row += button->sizeHint().width();
            ++shown;
        }
    }
    // Gaps lie only between buttons: three of width 100 need 300 plus two spacings. `max` keeps
    // the sum from going negative when none is shown.
    row += style::spacing::label * std::max(0, shown - 1);
    // A row that fits exactly stays a row. A width of 0, before the view is laid out, says nothing
    // about the room there will be and does not force a column.
    const auto direction =
        row > width() && width() > 0 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    // Set only on a change, since a new direction lays the buttons out again and this runs at
    // every resize.
    if (actions_->direction() != direction) {
        actions_->setDirection(direction);
    }
}

}  // namespace orvella::kit
