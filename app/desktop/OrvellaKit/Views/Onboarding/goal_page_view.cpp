/*
 * Draws a goal card with its four group tiles and fills them from view models. A model enters
 * through GoalPageView::apply, which stops when nothing has changed and otherwise hands each group
 * to its tile, where the same comparison is made again. The labels in a tile cut their own text
 * whenever their text or width changes. Clicks travel the other way: the card sends the event
 * stored in its model and keeps its look until a model with another selection is applied.
 */
#include "app/desktop/OrvellaKit/Views/Onboarding/goal_page_view.hpp"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"

namespace orvella::kit::onboarding {

namespace {

constexpr int card_inset = 8;
constexpr qreal card_radius = 20;
constexpr int group_icon_size = 28;
constexpr int mark_size = 22;

// A font is sized in points or in pixels, and the point size is not positive when pixels are used.
// With a factor of 0.85, 10 points become 8.5, while 13 pixels become 11.05 and are cut to 11.
QFont scaled(QFont font, qreal factor) {
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * factor);
    } else {
        font.setPixelSize(static_cast<int>(font.pixelSize() * factor));
    }
    return font;
}

void set_text(QLabel& label, const std::string& text) {
    const auto value = QString::fromStdString(text);
    if (label.text() != value) {
        label.setText(value);
    }
}

}  // namespace

// The text is kept plain because fit() measures it as plain text; markup read by the label would
// wrap differently from what was measured. The height depends on the font and line count alone: a
// line spacing of 16 and two lines give (16 + 1) * 2 = 34 pixels.
LineLimitedLabel::LineLimitedLabel(const QFont& font, int lines) : lines_(lines) {
    setFont(font);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    // A pixel of room per line, so a face drawn a little taller than it measures is not cut.
    setFixedHeight((QFontMetrics(font).lineSpacing() + 1) * lines);
    // The mouse passes through to the widget below, so a press on the text still reaches the card.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineLimitedLabel::set_full_text(const QString& text) {
    if (full_ != text) {
        full_ = text;
        // Screen readers get the whole text even when the label shows a shortened one.
        setAccessibleName(text);
        fit();
    }
}

void LineLimitedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

// Always starts from full_ and never from the shown text, so a label that grows wider gets back
// the words it had lost.
void LineLimitedLabel::fit() {
    const int available = contentsRect().width();
    QString shown = full_;
    // Without a width there is nothing to wrap against. The full text is set for now, and the
    // resize that brings a width fits it again.
    if (available > 0) {
        QTextLayout layout(full_, font());
        layout.beginLayout();
        int line_count = 0;
        int last_start = 0;
        // An invalid line marks the end of the text. The loop runs past the allowed number of
        // lines, since only a further line shows that the text is too long.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(available);
            if (++line_count == lines_) {
                last_start = line.textStart();
            }
        }
        layout.endLayout();
        // With two lines allowed and a text that wraps onto three, the second starting at
        // character 14, the first 14 characters stay and the rest is shortened. A text of exactly
        // two lines is left whole.
        if (line_count > lines_) {
            // The last line takes the rest of the text, cut to fit with an ellipsis.
            const QFontMetrics metrics(font());
            shown = full_.left(last_start) + metrics.elidedText(full_.mid(last_start).simplified(),
                                                                Qt::ElideRight, available);
        }
    }
    // This also runs during a resize, where setting the same text again could ask for needless
    // layout work.
    if (text() != shown) {
        setText(shown);
    }
}

// The labels are made without a parent; adding them to the layout makes them children of the tile,
// which then deletes them.
GoalGroupView::GoalGroupView(QWidget* parent)
    : QWidget(parent),
      icon_(new QLabel),
      name_(new LineLimitedLabel(style::headline(font()), 2)),
      context_(new LineLimitedLabel(scaled(font(), 0.85), 3)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(card_inset, card_inset, card_inset, card_inset);
    layout->setSpacing(2);
    icon_->setFixedSize(group_icon_size, group_icon_size);
    layout->addWidget(icon_);
    layout->addWidget(name_);
    style::show_secondary(*context_);
    layout->addWidget(context_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GoalGroupView::apply(const goal_models::GoalGroupViewModel& model) {
    // model_ is empty at first and so differs from any model, which lets the first one through.
    if (model_ == model) {
        return;
    }
    model_ = model;
    name_->set_full_text(QString::fromStdString(model.group.name));
    context_->set_full_text(QString::fromStdString(model.context));
    show_icon();
}

void GoalGroupView::show_icon() {
    // A palette change can arrive before the first model, when there is no icon to draw yet.
    if (model_) {
        icon_->setPixmap(style::tinted(style::icon(model_->group.icon), group_icon_size,
                                       style::color(model_->group.color, palette())));
    }
}

void GoalGroupView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(style::sidebar_tile_surface(palette()));
    painter.drawRoundedRect(QRectF(rect()), card_radius, card_radius);
}

void GoalGroupView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The tint is baked into the pixmap, so a new palette needs a new pixmap. The background reads
    // the palette on each paint.
    if (event->type() == QEvent::PaletteChange) {
        show_icon();
    }
}

GoalPageView::GoalPageView(CoreUpdater& updater, QWidget* parent)
    : QAbstractButton(parent),
      updater_(updater),
      label_(new QLabel),
      mark_(new QLabel),
      groups_{new GoalGroupView, new GoalGroupView, new GoalGroupView, new GoalGroupView} {
    // Makes the button hold a checked state for apply() to set. Clicks do not toggle it, because
    // nextCheckState is overridden to do nothing.
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(card_inset, card_inset, card_inset, card_inset);
    layout->setSpacing(card_inset);
    auto* title = new QHBoxLayout;
    title->setSpacing(card_inset);
    label_->setFont(style::headline(scaled(font(), 1.2)));
    label_->setWordWrap(true);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark_->setFixedSize(mark_size, mark_size);
    mark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    title->addWidget(label_, 1);
    title->addWidget(mark_, 0, Qt::AlignVCenter);
    layout->addLayout(title);
    auto* grid = new QGridLayout;
    grid->setSpacing(card_inset);
    // Fills the grid row by row: indexes 0 to 3 land in (0,0), (0,1), (1,0) and (1,1).
    for (std::size_t index = 0; index < groups_.size(); ++index) {
        grid->addWidget(groups_[index], static_cast<int>(index / 2), static_cast<int>(index % 2));
    }
    // The two columns share the card's width evenly, whatever their texts.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    connect(this, &QAbstractButton::clicked, this, [this] { send(); });
}

void GoalPageView::apply(const goal_models::GoalPageViewModel& model) {
    if (model_ == model) {
        return;
    }
    // Has to be worked out before model_ is overwritten, as it compares the old selection with the
    // new one.
    const bool mark_changed = !model_ || model_->selected != model.selected;
    model_ = model;
    const auto identifier = qid(identifiers::onboarding_goal::page(model.id));
    if (objectName() != identifier) {
        setObjectName(identifier);
    }
    set_text(*label_, model.label);
    if (accessibleName() != label_->text()) {
        setAccessibleName(label_->text());
    }
    // setChecked does not emit clicked, so taking over the core's selection sends no event back.
    if (isChecked() != model.selected) {
        setChecked(model.selected);
    }
    // The order fixes the places in the grid: align and partner on top, guide and network below.
    groups_[0]->apply(model.align);
    groups_[1]->apply(model.partner);
    groups_[2]->apply(model.guide);
    groups_[3]->apply(model.network);
    if (mark_changed) {
        show_mark();
        update();
    }
}

void GoalPageView::send() const {
    if (!model_) {
        return;
    }
    // Nothing is sent when the command yields no event.
    if (auto event = root_event(model_->select)) {
        updater_(*event);
    }
}

void GoalPageView::show_mark() {
    // A filled circle with a check in the accent colour when selected, an empty ring otherwise.
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels but drawn in logical ones: at a ratio of 2 it holds 44
    // by 44 pixels, and the drawing below still counts to 22.
    QPixmap pixmap(QSize(mark_size, mark_size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the pen: the ring runs from 1.5 to 20.5, and half of a 1.5 wide
    // pen reaches 0.75 further on each side.
    const QRectF ring(1.5, 1.5, mark_size - 3, mark_size - 3);
    if (model_ && model_->selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Highlight));
        painter.drawEllipse(ring);
        QPen check(palette().color(QPalette::HighlightedText), 2.2);
        check.setCapStyle(Qt::RoundCap);
        check.setJoinStyle(Qt::RoundJoin);
        painter.setPen(check);
        QPainterPath path;
        path.moveTo(mark_size * 0.3, mark_size * 0.52);
        path.lineTo(mark_size * 0.45, mark_size * 0.67);
        path.lineTo(mark_size * 0.72, mark_size * 0.36);
        painter.drawPath(path);
    } else {
        painter.setPen(QPen(palette().color(QPalette::PlaceholderText), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ring);
    }
    // Painting must end before the label takes the pixmap.
    painter.end();
    mark_->setPixmap(pixmap);
}

void GoalPageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward puts the centre of a one pixel line in the middle of a pixel, so the
    // border is neither blurred nor clipped.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    auto fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(0.05F);
    auto border = palette().color(QPalette::PlaceholderText);
    border.setAlphaF(0.4F);
    const bool selected = model_ && model_->selected;
    if (selected) {
        border = palette().color(QPalette::Highlight);
    }
    painter.setBrush(fill);
    painter.setPen(QPen(border, hasFocus() ? 2.5 : 1));
    // A selected card with focus keeps the solid accent border, only thicker; the dashed one is
    // for focus without selection.
    if (hasFocus() && !selected) {
        // The keyboard's place, in the accent colour but lighter than a selection.
        auto focus = palette().color(QPalette::Highlight);
        focus.setAlphaF(0.6F);
        painter.setPen(QPen(focus, 2.5, Qt::DashLine));
    }
    painter.drawRoundedRect(frame, card_radius, card_radius);
}

}  // namespace orvella::kit::onboarding
