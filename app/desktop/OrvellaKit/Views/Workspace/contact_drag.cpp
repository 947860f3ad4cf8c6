/*
 * Writes and reads the JSON payload of a dragged contact and renders the picture shown under the
 * pointer. The writer and the reader share one member name, so changing it in one place keeps them
 * in step.
 */
#include "app/desktop/OrvellaKit/Views/Workspace/contact_drag.hpp"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

#include "app/desktop/OrvellaKit/Components/avatar_view.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit::workspace {

namespace {

constexpr auto contact_member = "contactID";
// The name's type against the body's, as a second-level title.
constexpr double name_scale = 1.4;

}  // namespace

QByteArray contact_drag_payload(const std::string& contact_id) {
    const QJsonObject payload{
        {QString::fromLatin1(contact_member), QString::fromStdString(contact_id)}};
    return QJsonDocument(payload).toJson(QJsonDocument::Compact);
}

std::optional<std::string> dragged_contact_id(const QByteArray& payload) {
    const auto document = QJsonDocument::fromJson(payload);
    // For bytes that are not a JSON object, object() gives an empty one, so the lookup is harmless
    // before the check; a payload of [] ends in no identifier.
    const auto member = document.object().value(QString::fromLatin1(contact_member));
    if (!document.isObject() || !member.isString()) {
        return std::nullopt;
    }
    return member.toString().toStdString();
}

QPixmap contact_drag_preview(
    const std::string& name,
    const view::authenticated::active::ready::avatar::AvatarStatusViewModel& avatar) {
    // Never shown on screen: the layout makes the picture and title its children, so they are
    // destroyed with it on return.
    QWidget row;
    row.setAttribute(Qt::WA_TranslucentBackground);
    auto* picture = new AvatarView(AvatarSize::Detail);
    picture->apply(avatar, name);
    auto* title = new QLabel(QString::fromStdString(name));
    auto font = title->font();
    font.setPointSizeF(font.pointSizeF() * name_scale);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    // A name such as <b>Ann</b> is drawn as typed, not as markup.
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(false);
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::spacing::form);
    layout->addWidget(picture, 0, Qt::AlignVCenter);
    layout->addWidget(title, 0, Qt::AlignVCenter);
    // No window lays the row out, so it takes its preferred size here before it is grabbed.
    row.adjustSize();
    return row.grab();
}

}  // namespace orvella::kit::workspace
