// The control of an avatar field: the saved or newly chosen picture, and buttons to choose an
// image file, paste an image (or a link to one) and, when the core offers it, remove the picture.
// A chosen image is read away from the main thread, made upright, at most 512 pixels on its
// longest side and PNG, and handed to `select` when it is no larger than the view model allows;
// every failure shows an alert with the view model's texts instead. While an image loads every
// button is disabled. The buttons stand in a row when it fits, in a column otherwise. It sends no
// event itself: the owner turns `select` and `remove` into its own.
#pragma once

#include <QBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

#include "app/core/commands/avatar.hpp"
#include "app/core/view/components/form/avatar_editor.hpp"
#include "app/desktop/OrvellaKit/Components/avatar_view.hpp"

class QFileDialog;
class QMimeData;
class QNetworkAccessManager;

namespace orvella::kit {

struct AvatarEditorIdentifiers {
    QString preview;
    QString select_button;
    QString paste_button;
    QString remove_button;
};

// The four identifiers of an editor under `base` ("workspace.contact.avatar"): ".preview",
// ".select.button", ".paste.button", ".remove.button".
AvatarEditorIdentifiers avatar_editor_identifiers(const QString& base);

// Why an image could not be used.
enum class AvatarSelectionError { Invalid, TooLarge, DownloadFailed };

// Where an image to load comes from.
struct AvatarImageSource {
    enum class Kind { Data, File, Remote };
    Kind kind = Kind::Data;
    QByteArray data;
    QUrl url;
};

// A link's source: `File` for a file URL, `Remote` for an "https" link (in any case) with a host;
// none for anything else.
std::optional<AvatarImageSource> avatar_image_source(const QUrl& url);

// What the clipboard offers, in this order: image data, an image, a file or "https" link, or text
// that is such a link once trimmed; none when it holds nothing usable.
std::optional<AvatarImageSource> avatar_image_source(const QMimeData& clipboard);

// The image as upright PNG bytes, at most 512 pixels on its longest side and `maximum_bytes`
// long; one whose header declares more pixels than the avatar takes is too large.
using AvatarLoad = std::variant<QByteArray, AvatarSelectionError>;
AvatarLoad load_avatar_image(const QByteArray& bytes, std::uint64_t maximum_bytes);

class AvatarEditorView final : public QWidget {
  public:
    using Select = std::function<void(commands::avatar::AvatarContent)>;
    using Remove = std::function<void()>;

    AvatarEditorView(AvatarEditorIdentifiers identifiers, bool shows_label, Select select,
                     Remove remove, QWidget* parent = nullptr);
    void apply(const view::components::form::AvatarEditorViewModel& model);

    // Loads the image from `source`, as the buttons do.
    void import_image(const AvatarImageSource& source);
    void paste();
    bool is_loading() const { return loading_; }
    // The alert of the latest failure while it is shown.
    QMessageBox* alert() const { return alert_; }
    AvatarView* preview() const { return preview_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void choose_file();
    void finish(AvatarLoad load);
    void show_error(const std::string& message);
    void set_loading(bool loading);
    void fit_actions();

    AvatarEditorIdentifiers identifiers_;
    Select select_;
    Remove remove_;
    QLabel* label_;
    AvatarView* preview_;
    QBoxLayout* actions_;
    QPushButton* select_button_;
    QPushButton* paste_button_;
    QPushButton* remove_button_;
    QMessageBox* alert_ = nullptr;
    QFileDialog* chooser_ = nullptr;
    QNetworkAccessManager* network_ = nullptr;
    std::optional<view::components::form::AvatarEditorViewModel> model_;
    bool loading_ = false;
};

}  // namespace orvella::kit
