#include "app/desktop/OrvellaKit/Components/screen_frame.hpp"

#include <QEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit {

namespace {

// Between the brand and the heading, and at least between the content and the actions.
constexpr int brand_gap = 32;
constexpr int actions_gap = 32;

// The screen's column: as wide as the sign-in window's content wherever the window has room, so
// that in the wide main window the fields and buttons stay a readable group in the middle rather
// than stretching from edge to edge; narrower only where the window is.
class Column final : public QWidget {
  public:
    QSize sizeHint() const override {
        return {style::max_content_width - 2 * style::spacing::margin,
                QWidget::sizeHint().height()};
    }
};

// As tall as its page needs at the page's own width, so that a sheet sized to it shows wrapped
// prose whole instead of scrolling a line or two of it; a page taller than two thirds of the
// screen still scrolls. A new page layout tells the layouts around it, which a scroll area
// otherwise never does.
class FittedScrollArea final : public QScrollArea {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            updateGeometry();
        }
        return QScrollArea::eventFilter(watched, event);
    }

    QSize sizeHint() const override {
        auto hint = QScrollArea::sizeHint();
        const auto* page = widget();
        if (page == nullptr || !page->hasHeightForWidth()) {
            return hint;
        }
        const int needed = page->heightForWidth(hint.width() - 2 * frameWidth()) + 2 * frameWidth();
        const int most = screen()->availableGeometry().height() * 2 / 3;
        hint.setHeight(std::max(hint.height(), std::min(needed, most)));
        return hint;
    }
};

}  // namespace

ScreenFrame::ScreenFrame(bool shows_brand, QWidget* parent)
    : QWidget(parent),
      heading_(new LongWordsLabel),
      subtext_(new LongWordsLabel),
      content_(new QVBoxLayout),
      actions_(new QHBoxLayout) {
    // A screen taller than its window scrolls; a shorter one fills it from the top.
    auto* scroll = new FittedScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fields and buttons take the focus; the scroll area follows it to them.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    scroll->setWidget(page);
    scroll->viewport()->setAutoFillBackground(false);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(style::spacing::margin, style::spacing::margin,
                              style::spacing::margin, style::spacing::margin);
    auto* column = new Column;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::spacing::form);
    outer->addWidget(column, 1, Qt::AlignHCenter);
    if (shows_brand) {
        layout->addWidget(new BrandView, 0, Qt::AlignHCenter);
        layout->addSpacing(brand_gap - style::spacing::form);
    }
    auto font = heading_->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    heading_->setFont(font);
    heading_->setVisible(false);
    layout->addWidget(heading_);
    // The subtext explains the heading: the secondary colour.
    style::show_secondary(*subtext_);
    subtext_->setVisible(false);
    layout->addWidget(subtext_);
    content_->setSpacing(style::spacing::form);
    layout->addLayout(content_);
    // Pushes the actions to the bottom of a short screen, and keeps them apart from a long one's
    // content.
    layout->addSpacerItem(new QSpacerItem(0, actions_gap - style::spacing::form,
                                          QSizePolicy::Minimum, QSizePolicy::Expanding));
    actions_->addStretch();
    layout->addLayout(actions_);
}

void ScreenFrame::apply_heading(const std::string& heading,
                                const std::optional<std::string>& subtext) {
    heading_->apply(heading);
    heading_->setVisible(!heading.empty());
    const auto shown = subtext.value_or(std::string());
    subtext_->apply(shown);
    subtext_->setVisible(!shown.empty());
}

CommandButton* ScreenFrame::add_action(CoreUpdater& updater, const QString& identifier,
                                       bool primary) {
    auto* button = new CommandButton(updater, identifier);
    if (primary) {
        button->setDefault(true);
        primaries_.push_back(button);
    } else {
        button->setAutoDefault(false);
    }
    actions_->addWidget(button);
    return button;
}

void ScreenFrame::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        for (auto* primary : primaries_) {
            if (primary->isVisibleTo(this) && primary->isEnabled()) {
                primary->click();
                event->accept();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

void ScreenFrame::add_warning_mark() {
    auto* mark = new QLabel;
    mark->setObjectName(qid(identifiers::screen::warning_mark));
    mark->setPixmap(style::icon(style::ShellIcon::Warning).pixmap(48, 48));
    content_->insertWidget(0, mark, 0, Qt::AlignHCenter);
}

}  // namespace orvella::kit
