/*
 * Draws one tinted button per choice inside a shared rounded frame and hands a clicked choice's
 * event to the updater. apply() brings the number of buttons in line with the choices, passes each
 * button its choice, then lets arrange() pick row or column from the width. resizeEvent() asks
 * arrange() again, so the direction follows both new labels and new widths. buttons_ and choices_
 * run in parallel by index, and the click handlers rely on that match.
 */
#include "app/desktop/OrvellaKit/Components/sentiment_picker.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit {

namespace {

constexpr int button_minimum_height = 34;
constexpr int button_padding = 8;
constexpr int row_vertical_padding = 2;
constexpr int symbol_size = 16;
constexpr int symbol_spacing = 6;
constexpr qreal frame_radius = 8;

// The option's colour behind its button.
qreal background_opacity(bool selected, bool pressed, bool hovered) {
    // Selection is tested first, so a selected button keeps 0.16 even while pressed or hovered;
    // pressing in turn outranks hovering.
    if (selected) {
        return 0.16;
    }
    if (pressed) {
        return 0.12;
    }
    return hovered ? 0.07 : 0.0;
}

// The bundled marks, not the theme's: the theme's faces differ only by their mouths at this size,
// the bundled thumbs down, plain face and thumbs up tell the three apart at a glance.
QIcon sentiment_symbol(view::icon::AppIcon icon) {
    return QIcon(style::icon_fallback_path(icon));
}

}  // namespace

class SentimentButton final : public QAbstractButton {
  public:
    explicit SentimentButton(QWidget* parent = nullptr) : QAbstractButton(parent) {
        // Has Qt repaint the button when the pointer enters or leaves, which paintEvent() needs
        // because it reads underMouse() only while painting.
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::StrongFocus);
        setCheckable(true);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void apply(const SentimentChoice& choice, bool stacked) {
        const auto text = QString::fromStdString(choice.label);
        if (this->text() != text) {
            setText(text);
            setAccessibleName(text);
            setToolTip(text);
        }
        // The selected option reads as checked; only the core changes it.
        setChecked(choice.selected);
        // A choice without an event disables its button, which then takes no clicks and is painted
        // at 0.4 opacity.
        setEnabled(choice.select.has_value());
        color_ = choice.color;
        // icon_ starts as SentimentNeutral, so comparing icons alone would leave a first neutral
        // choice without a symbol; the null check loads it.
        if (icon_ != choice.icon || symbol_.isNull()) {
            icon_ = choice.icon;
            symbol_ = sentiment_symbol(icon_);
        }
        stacked_ = stacked;
        const auto weight = choice.selected ? QFont::DemiBold : QFont::Normal;
        // Demi-bold text can be wider than normal text, so a change of weight can change
        // sizeHint() and the layout has to be told.
        if (font().weight() != weight) {
            auto font = this->font();
            font.setWeight(weight);
            setFont(font);
            updateGeometry();
        }
        update();
    }

    void set_stacked(bool stacked) {
        if (stacked_ != stacked) {
            stacked_ = stacked;
            update();
        }
    }

    // The label on one line beside its symbol, with the button's padding.
    QSize sizeHint() const override {
        // With a 50 pixel label the width is 16 + 16 + 6 + 50 = 88. For text 24 pixels high the
        // row form gives max(34, 28) = 34, the stacked form max(34, 40) = 40.
        const QFontMetrics metrics(font());
        const int width =
            2 * button_padding + symbol_size + symbol_spacing + metrics.horizontalAdvance(text());
        const int vertical = stacked_ ? button_padding : row_vertical_padding;
        return {width, std::max(button_minimum_height, metrics.height() + 2 * vertical)};
    }
    // Asks for no width, so a layout may make the button narrower than its label, which
    // paintEvent() then elides.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool enabled = isEnabled();
        const bool pressed = isDown();
        const bool hovered = underMouse();
        // The painter's opacity multiplies with the background's own alpha: a disabled selected
        // button is tinted at 0.4 * 0.16 = 0.064.
        painter.setOpacity(!enabled ? 0.4 : (pressed ? 0.82 : 1.0));
        // Inside the control's rounded frame, which the buttons fill edge to edge.
        const auto* frame = parentWidget();
        QPainterPath frame_shape;
        // The parent is the picker's frame, set when the button joins the layout. Its rectangle is
        // shifted into the button's coordinates: for a button at x = 100 in a 300 pixel frame it
        // runs from -100 to 200, so only corners that lie on the frame's own corners are rounded.
        frame_shape.addRoundedRect(QRectF(frame->rect()).translated(-pos()), frame_radius,
                                   frame_radius);
        painter.setClipPath(frame_shape);
        const auto tint = style::color(color_, palette());
        QColor background = tint;
        background.setAlphaF(
            static_cast<float>(background_opacity(isChecked(), pressed, hovered && enabled)));
        painter.fillRect(rect(), background);

        const QFontMetrics metrics(font());
        const QRect inner = rect().adjusted(button_padding, 0, -button_padding, 0);
        // A 120 pixel button has 104 inside its padding; with a 50 pixel label the content is 72
        // and a row button starts it at 8 + (104 - 72) / 2 = 24. A label too long for the room is
        // capped at the inner width, so the content starts at the padding.
        const int content = std::min(
            inner.width(), symbol_size + symbol_spacing + metrics.horizontalAdvance(text()));
        const int left = stacked_ ? inner.left() : inner.left() + (inner.width() - content) / 2;
        // At height 34 center().y() is 16, so the symbol starts at 16 - 8 + 1 = 9 and leaves 9
        // pixels above and below.
        const QRect symbol(left, rect().center().y() - symbol_size / 2 + 1, symbol_size,
                           symbol_size);
        painter.drawPixmap(symbol, style::tinted(symbol_, symbol_size, tint));
        // QRect::right() is the last pixel inside, so + 1 steps past it. With the symbol on 24 to
        // 39 in that 120 pixel button, the text starts at 46 and gets 111 - 39 - 6 = 66 pixels, up
        // to the right padding.
        const QRect text_rect(symbol.right() + 1 + symbol_spacing, inner.top(),
                              inner.right() - symbol.right() - symbol_spacing, inner.height());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        painter.drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text(), Qt::ElideRight, text_rect.width()));
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rect().adjusted(1, 1, -1, -1);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }

  private:
    view::color::AppColor color_ = view::color::AppColor::SentimentNeutral;
    view::icon::AppIcon icon_ = view::icon::AppIcon::SentimentNeutral;
    QIcon symbol_;
    bool stacked_ = false;
};

SentimentPicker::SentimentPicker(CoreUpdater& updater, QString identifier, bool shows_label,
                                 QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      identifier_(std::move(identifier)),
      label_(new QLabel),
      frame_(new QWidget),
      buttons_layout_(new QBoxLayout(QBoxLayout::LeftToRight, frame_)) {
    setObjectName(identifier_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::spacing::label);
    label_->setFont(style::headline(label_->font()));
    label_->setVisible(shows_label);
    layout->addWidget(label_);
    layout->addWidget(frame_);
    buttons_layout_->setContentsMargins(0, 0, 0, 0);
    buttons_layout_->setSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SentimentPicker::apply(const std::string& label, const std::vector<SentimentChoice>& choices) {
    const auto name = QString::fromStdString(label);
    if (accessibleName() != name) {
        setAccessibleName(name);
        label_->setText(name);
    }
    // The name is handled before this return, so a new label shows even when the choices are
    // unchanged.
    if (choices == choices_) {
        return;
    }
    while (buttons_.size() < choices.size()) {
        const auto index = buttons_.size();
        auto* button = new SentimentButton;
        // Captures the position; buttons are added and removed only at the end, so a position
        // keeps its meaning. A checkable button has already toggled when this runs, and apply()
        // returns early for equal choices, so the check mark must be put back here.
        connect(button, &QAbstractButton::clicked, this, [this, index] {
            // A click only asks: the check mark stays the core's until it answers.
            buttons_[index]->setChecked(choices_[index].selected);
            if (const auto& select = choices_[index].select) {
                if (auto event = root_event(*select)) {
                    updater_(*event);
                }
            }
        });
        buttons_layout_->addWidget(button);
        buttons_.push_back(button);
    }
    // Deleting a button also takes it out of the layout and ends its connection.
    while (buttons_.size() > choices.size()) {
        delete buttons_.back();
        buttons_.pop_back();
    }
    choices_ = choices;
    for (std::size_t index = 0; index < choices_.size(); ++index) {
        const auto id = identifier_ + QLatin1Char('.') +
                        qid(documents::work::reaction::to_string(choices_[index].value));
        if (buttons_[index]->objectName() != id) {
            buttons_[index]->setObjectName(id);
        }
        buttons_[index]->apply(choices_[index], stacked_);
    }
    // New labels or weights can change row_width() without a resize, so the direction is decided
    // again here.
    arrange(width());
    updateGeometry();
}

int SentimentPicker::row_width() const {
    int width = 0;
    for (const auto* button : buttons_) {
        width += button->sizeHint().width();
    }
    return width;
}

// Buttons 88, 100 and 92 wide need 280: at width 280 the tallest one sets the height, at 279 the
// heights are added, 3 * 34 = 102. arrange() makes the same comparison, and the two must agree for
// the height to suit the layout.
int SentimentPicker::heightForWidth(int width) const {
    int buttons = 0;
    const bool stack = width < row_width();
    for (const auto* button : buttons_) {
        buttons = stack ? buttons + button->sizeHint().height()
                        : std::max(buttons, button->sizeHint().height());
    }
    // With no choices the control still keeps the height of one button.
    if (buttons_.empty()) {
        buttons = button_minimum_height;
    }
    // isVisibleTo() counts the label even while the picker itself is not yet shown, so sizes asked
    // for before showing are right.
    const int label =
        label_->isVisibleTo(this) ? label_->sizeHint().height() + style::spacing::label : 0;
    return label + buttons;
}

QSize SentimentPicker::sizeHint() const {
    const int width =
        std::max(row_width(), label_->isVisibleTo(this) ? label_->sizeHint().width() : 0);
    return {width, heightForWidth(width)};
}

// Width 0 lets the picker be made narrow enough to stack. The height is that of a single row,
// since row_width() is not less than itself.
QSize SentimentPicker::minimumSizeHint() const {
    return {0, heightForWidth(0) > 0 ? heightForWidth(row_width()) : 0};
}

void SentimentPicker::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(width());
}

void SentimentPicker::arrange(int width) {
    const bool stack = width < row_width();
    // Ends the cycle in which updateGeometry() below leads to a resize and the resize leads back
    // here.
    if (stack == stacked_ && buttons_layout_->direction() ==
                                 (stack ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight)) {
        return;
    }
    stacked_ = stack;
    buttons_layout_->setDirection(stack ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    for (auto* button : buttons_) {
        button->set_stacked(stack);
    }
    updateGeometry();
}

void SentimentPicker::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is 0.5 wide and reaches 0.25 to either side of its path, so this inset keeps it
    // within the frame. The picker paints before its children, so the buttons' tints lie over this
    // fill.
    const QRectF bounds = QRectF(frame_->geometry()).adjusted(0.25, 0.25, -0.25, -0.25);
    QPainterPath shape;
    shape.addRoundedRect(bounds, frame_radius, frame_radius);
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(0.025F);
    painter.fillPath(shape, fill);
    QColor outline = palette().color(QPalette::WindowText);
    outline.setAlphaF(0.12F);
    painter.setPen(QPen(outline, 0.5));
    painter.drawPath(shape);
}

}  // namespace orvella::kit
