/*
 * Shows a small mark beside a text for the state of a copy. The text, the colour and the mark are
 * all chosen in apply from the same state, and the mark is tinted in the text's colour.
 */
#include "app/desktop/OrvellaKit/Views/Session/copy_state_label.hpp"

#include <QHBoxLayout>

#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"

namespace orvella::kit::session {

namespace {

using CopyState = view::authenticating::registration::CopyStateViewModel;

constexpr int mark_size = 16;

}  // namespace

CopyStateLabel::CopyStateLabel(QWidget* parent)
    : QWidget(parent), mark_(new QLabel), text_(new QLabel) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mark_);
    layout->addWidget(text_, 1);
    // Plain text keeps QLabel from reading markup into the core's label.
    text_->setTextFormat(Qt::PlainText);
}

void CopyStateLabel::apply(const CopyState& state) {
    // The state holds one alternative, so at most one of these pointers is set. With neither set,
    // the text becomes empty.
    const auto* copying = orvella::get_if<CopyState::Copying>(&state.value);
    const auto* copied = orvella::get_if<CopyState::Copied>(&state.value);
    const std::string* label = copying != nullptr ? &copying->label : nullptr;
    if (copied != nullptr) {
        label = &copied->label;
    }
    const auto text = label != nullptr ? QString::fromStdString(*label) : QString();
    if (text_->text() != text) {
        text_->setText(text);
        text_->setAccessibleName(text);
    }
    const QColor colour = copied != nullptr
                              ? style::color(view::color::AppColor::SentimentPositive, palette())
                              : palette().color(QPalette::PlaceholderText);
    // WindowText is the role QLabel draws its text with. The label's own palette is copied and
    // changed in that one role, so its other colours stay.
    auto text_palette = text_->palette();
    text_palette.setColor(QPalette::WindowText, colour);
    text_->setPalette(text_palette);
    const auto mark =
        copied != nullptr ? view::icon::AppIcon::Complete : view::icon::AppIcon::Clipboard;
    mark_->setPixmap(style::tinted(style::icon(mark), mark_size, colour));
}

}  // namespace orvella::kit::session
