// A person drawn as a circle: the photo the core stored on the device when it loads, otherwise
// the person's initials on a tinted disc (fainter while the photo is on its way). Three fixed
// sizes. A group drawn as its symbol on a disc of the group's colour, at any diameter. Neither
// sends anything; a photo is read again from its file at each apply, and every failure to read it
// leaves the initials.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/view/authenticated/active/ready/avatar/avatar.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"

namespace orvella::kit {

enum class AvatarSize { Compact, List, Detail };
// The avatar's side, 20, 32 or 80.
int avatar_dimension(AvatarSize size);
// The initials' size in points, 8, 11 or 22.
int avatar_initials_points(AvatarSize size);

// The first characters of the name's first two words (split at spaces only), upper-cased; "?"
// for a name without any.
QString avatar_initials(std::string_view name);

// The photo of a stored avatar, at most 512 pixels on its longest side and upright; a null image
// when the file cannot be read as one.
QImage avatar_photo(const effects::storage::path::StorageFilePath& path);

// Decodes image bytes into an image at most 512 pixels on its longest side and upright.
QImage avatar_image(const QByteArray& bytes);

class AvatarView final : public QWidget {
  public:
    explicit AvatarView(AvatarSize size, QWidget* parent = nullptr);
    // With an identifier the photo is an accessible image with it and the label; without one the
    // avatar is hidden from assistive technology.
    void apply(const view::authenticated::active::ready::avatar::AvatarStatusViewModel& avatar,
               const std::string& name, std::optional<QString> photo_identifier = std::nullopt,
               std::optional<QString> photo_label = std::nullopt);
    // Shows an image of the caller's (a picture chosen but not saved) over the initials.
    void apply_image(QImage image, const std::string& name);
    bool shows_photo() const { return !photo_.isNull(); }
    const QString& initials() const { return initials_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    AvatarSize size_;
    QString initials_;
    QImage photo_;
    double disc_opacity_ = 0.18;
};

// How a group's symbol sits on its disc: on a solid disc in the window's colour (the small
// avatars beside names), or in the group's colour on a faint disc (the group screen's header).
enum class GroupAvatarLook { Solid, Tinted };

class GroupAvatarView final : public QWidget {
  public:
    explicit GroupAvatarView(int diameter, QWidget* parent = nullptr,
                             GroupAvatarLook look = GroupAvatarLook::Solid);
    void apply(
        const view::authenticated::active::ready::contact_group::ContactGroupViewModel& group);
    QSize sizeHint() const override { return {diameter_, diameter_}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int diameter_;
    GroupAvatarLook look_;
    std::optional<view::icon::AppIcon> icon_;
    std::optional<view::color::AppColor> color_;
};

}  // namespace orvella::kit
