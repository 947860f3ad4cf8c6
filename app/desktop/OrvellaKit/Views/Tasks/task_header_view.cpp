/*
 * Draws the head of a task's details: a button with the target's avatar and name, then a grid with
 * the kind, title, recurrence and dates. apply() fills the labels, stores the model, and then
 * calls show_title() and arrange(), which a resize repeats from the stored model. show_title()
 * fits long words to the width, and arrange() chooses between dates beside the title and dates
 * beneath it. The instruction view at the end is separate: a help symbol next to a text.
 */
#include "app/desktop/OrvellaKit/Views/Tasks/task_header_view.hpp"

#include <QHBoxLayout>
#include <QLocale>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/date_picker_view.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/long_words.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::tasks {

namespace {

// Used for the symbol's pixmap and for the widths in show_title() and arrange(), so the drawing
// and the arithmetic have to share it.
constexpr int title_symbol = 22;
constexpr int small_symbol = 14;
// Both the badge's size and its offset from the avatar's corner follow from this.
constexpr int group_badge = 30;

QFont scaled(QFont font, qreal factor, bool bold) {
    // A font set in pixels reports a point size of -1, so its pixel size is scaled instead. The
    // cast drops the fraction: 13 pixels times 1.3 gives 16.
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * factor);
    } else {
        font.setPixelSize(static_cast<int>(font.pixelSize() * factor));
    }
    font.setBold(bold);
    return font;
}

void set_text(QLabel& label, const QString& text) {
    // show_title() comes through here on each resize, and unchanged text should not start another
    // layout pass.
    if (label.text() != text) {
        label.setText(text);
    }
}

void set_accessible(QWidget& widget, const QString& name) {
    // An unchanged name is not set again, which spares assistive technology needless change
    // notices.
    if (widget.accessibleName() != name) {
        widget.setAccessibleName(name);
    }
}

// A button laid out by its own layout (the avatar over the name): it asks for that layout's room,
// and takes less, down to what the layout can shrink to, where the pane is narrower.
class LaidOutButton final : public QToolButton {
  public:
    // Preferred lets the layout squeeze the button below its size hint, down to minimumSizeHint().
    LaidOutButton() { setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy()); }
    // Both hints read layout() without a check, so the button needs its layout before anything
    // asks for its size; the header's constructor installs it right away. QToolButton's own hint
    // would count only its text and icon, which are not used here.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
};

// The year, the abbreviated month and the day, in the order the locale writes dates.
QString readable_date(QDate date) {
    const QLocale locale;
    const auto order = locale.dateFormat(QLocale::ShortFormat);
    // Only the order of month and day is taken from the locale. A short format such as "M/d/yy"
    // gives "Dec 17, 2026" and "dd/MM/yyyy" gives "17 Dec 2026"; a format that starts with the
    // year also has the month first and gives the former.
    const bool month_first = order.indexOf(QLatin1Char('M')) < order.indexOf(QLatin1Char('d'));
    return locale.toString(
        date, month_first ? QStringLiteral("MMM d, yyyy") : QStringLiteral("d MMM yyyy"));
}

}  // namespace

TaskHeaderView::TaskHeaderView(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      target_(new LaidOutButton),
      avatar_(new AvatarView(AvatarSize::Detail)),
      group_(new GroupAvatarView(group_badge, avatar_)),
      name_(new TitleLine),
      kind_(new QLabel),
      title_(new QLabel),
      recurrence_(new QLabel),
      relative_(new QLabel),
      due_(new QLabel),
      completed_(new QLabel),
      grid_(new QGridLayout) {
    target_->setObjectName(qid(identifiers::tasks::target_button));
    target_->setAutoRaise(true);
    target_->setFocusPolicy(Qt::StrongFocus);
    auto* target = new QVBoxLayout(target_);
    target->setSpacing(style::spacing::label);
    target->addWidget(avatar_, 0, Qt::AlignHCenter);
    // The name, and the mark that it leads to the contact, which stays whole however long the
    // name.
    auto* link = new QLabel(QStringLiteral("\u203A"));
    auto* name_row = new QHBoxLayout;
    name_row->setSpacing(style::spacing::tight);
    name_row->addStretch();
    name_row->addWidget(name_);
    name_row->addWidget(link);
    name_row->addStretch();
    target->addLayout(name_row);
    // The cast gives both list elements the same type, which a braced list in a range loop needs.
    for (auto* label : {static_cast<QLabel*>(name_), link}) {
        label->setFont(scaled(label->font(), 1.3, true));
    }
    name_->setAlignment(Qt::AlignCenter);
    connect(target_, &QToolButton::clicked, this, [this] {
        // The command is looked up at the click, so this one connection serves every later model.
        // Without a command nothing is sent.
        if (open_target_) {
            send_command(updater_, *open_target_);
        }
    });

    kind_->setObjectName(qid(identifiers::tasks::detail_kind));
    title_->setObjectName(qid(identifiers::tasks::detail_title));
    title_->setFont(scaled(title_->font(), 1.3, true));
    title_->setWordWrap(true);
    // A title wider than the pane shortens its long words instead of widening the pane.
    title_->setMinimumWidth(1);
    // show_title() builds markup for the ownership label, so the format is fixed and the title
    // itself must be escaped there.
    title_->setTextFormat(Qt::RichText);
    due_->setObjectName(qid(identifiers::tasks::detail_due_date));
    completed_->setObjectName(qid(identifiers::tasks::detail_completed_date));
    for (auto* secondary : {recurrence_, due_, completed_}) {
        style::show_secondary(*secondary);
        secondary->setFont(scaled(secondary->font(), 0.9, false));
    }
    auto* description = new QWidget;
    description->setObjectName(qid(identifiers::tasks::details));
    // The grid stays empty until arrange() places the labels for the first time.
    description->setLayout(grid_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(style::spacing::form);
    grid_->setVerticalSpacing(style::spacing::tight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::spacing::form * 2);
    layout->addWidget(target_, 0, Qt::AlignHCenter);
    layout->addWidget(description);
}

void TaskHeaderView::apply(const HeaderModel& model) {
    // An update that changes nothing ends here. Before the first apply() model_ holds nothing and
    // so equals no model.
    if (model_ == model) {
        return;
    }
    const auto name = QString::fromStdString(model.target.name);
    avatar_->apply(model.target.avatar, model.target.name);
    group_->setVisible(model.group.has_value());
    if (model.group) {
        group_->apply(*model.group);
        // The badge stands in no layout and is placed by hand at the avatar's lower right. For an
        // avatar hint of 64 by 64 it goes to 36, 36, so its edges lie 2 past the hint.
        group_->move(avatar_->sizeHint().width() - group_badge + 2,
                     avatar_->sizeHint().height() - group_badge + 2);
    }
    name_->apply(model.target.name);
    open_target_ = model.open_target;
    // The target is spoken as its command's label, or as the plain name when it leads nowhere,
    // followed by the group's name if there is one.
    auto spoken = model.open_target ? QString::fromStdString(model.open_target->label) : name;
    if (model.group) {
        spoken += QStringLiteral(", ") + QString::fromStdString(model.group->name);
    }
    set_accessible(*target_, spoken);
    const bool link = model.open_target.has_value();
    target_->setToolTip(link ? QString::fromStdString(model.open_target->label) : QString());
    // Only a refused command disables the button. Without any command it stays enabled, so the
    // name is not greyed, and focus and clicks are taken away below instead.
    target_->setEnabled(!link || model.open_target->enabled);
    target_->setFocusPolicy(link ? Qt::StrongFocus : Qt::NoFocus);
    // Without a command the block is a label: it takes no clicks.
    target_->setAttribute(Qt::WA_TransparentForMouseEvents, !link);

    auto tint = style::color(model.color, palette());
    tint.setAlphaF(0.5F);
    kind_->setPixmap(style::tinted(style::icon(model.icon), title_symbol, tint));
    set_accessible(*kind_, QString::fromStdString(model.icon_label));
    // Built from the model and not from the label's text, which holds markup and may have its long
    // words shortened.
    set_accessible(*title_, QString::fromStdString(model.title + (model.ownership_label
                                                                      ? " " + *model.ownership_label
                                                                      : std::string())));
    recurrence_->setVisible(model.recurrence.has_value());
    if (model.recurrence) {
        // The arrow is only drawn; the accessible name below leaves it out.
        set_text(*recurrence_,
                 QStringLiteral("\u21BB ") + QString::fromStdString(model.recurrence->label));
        set_accessible(*recurrence_, QString::fromStdString(model.recurrence->label));
    }
    const auto relative = QString::fromStdString(model.due_date.relative_label);
    set_text(*relative_, relative);
    set_accessible(*relative_,
                   QString::fromStdString(model.due_label) + QStringLiteral(", ") + relative);
    due_->setVisible(!model.due_date.label.empty());
    set_text(*due_, QString::fromStdString(model.due_date.label));
    completed_->setVisible(model.completed.has_value());
    if (model.completed) {
        const auto text = QString::fromStdString(*model.completed);
        const auto label = QString::fromStdString(model.completed_label);
        // Text that does not parse as a stored day is shown as it came, without the label in
        // front. The accessible name and description are set either way, so the label is still
        // spoken.
        const auto date = persisted_date(text);
        // A stored day reads in the person's language: "Completed Dec 17, 2026".
        const auto shown = date ? readable_date(*date) : text;
        set_text(*completed_, date ? label + QLatin1Char(' ') + shown : shown);
        set_accessible(*completed_, label);
        completed_->setAccessibleDescription(shown);
    }
    // Stored before the calls below because show_title() reads model_. The title then comes before
    // arrange(), which measures the label's text.
    model_ = model;
    show_title();
    // The button's size hint comes from its inner layout, so the outer layout has to be told that
    // the name or avatar may have changed it.
    target_->updateGeometry();
    arrange();
}

void TaskHeaderView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // In the same order as in apply(): the title is fitted to the new width first, then the
    // arrangement is chosen.
    show_title();
    arrange();
}

void TaskHeaderView::show_title() {
    // A resize can arrive before the first model, when there is no title to fit.
    if (!model_) {
        return;
    }
    const auto whole = QString::fromStdString(model_->title);
    // The width left beside the symbol: a header 400 wide gives 400 - 22 - 16 = 362. Below 39 the
    // result would be zero or less, so the call underneath uses at least 1.
    const int column = width() - title_symbol - style::spacing::form;
    const auto shown = elide_long_words(whole, title_->fontMetrics(), std::max(column, 1));
    // Escaped after shortening, so that real characters are measured and no entity such as "&amp;"
    // is cut in two.
    auto title = shown.toHtmlEscaped();
    if (model_->ownership_label) {
        title += QStringLiteral(" <span style=\"font-weight:normal; color:%1\">%2</span>")
                     .arg(palette().color(QPalette::PlaceholderText).name(),
                          QString::fromStdString(*model_->ownership_label).toHtmlEscaped());
    }
    set_text(*title_, title);
    // The full title is offered on hover only when some word was shortened.
    const auto tip = shown == whole ? QString() : whole;
    if (title_->toolTip() != tip) {
        title_->setToolTip(tip);
    }
}

void TaskHeaderView::arrange() {
    // Wide while the title's one line and the trailing dates fit side by side.
    int trailing = relative_->sizeHint().width();
    for (auto* label : {due_, completed_}) {
        // isHidden() and not isVisible(): before the window is shown no label is visible, yet
        // those not hidden explicitly must already count towards the width.
        if (!label->isHidden()) {
            trailing = std::max(trailing, label->sizeHint().width());
        }
    }
    const int title = title_symbol + style::spacing::label +
                      title_->fontMetrics().horizontalAdvance(title_->text());
    // The boundary itself counts as wide. With a title part of 300 and dates of 80 the header is
    // wide from 300 + 16 + 80 = 396 on, and narrow at 395.
    const bool wide = width() >= title + style::spacing::form + trailing;
    // arranged_ forces the first pass, when the grid is still empty whatever wide_ says. Later
    // passes touch the grid only when the arrangement flips.
    if (arranged_ && wide == wide_) {
        return;
    }
    arranged_ = true;
    wide_ = wide;
    for (auto* widget : {static_cast<QWidget*>(kind_), static_cast<QWidget*>(title_),
                         static_cast<QWidget*>(recurrence_), static_cast<QWidget*>(relative_),
                         static_cast<QWidget*>(due_), static_cast<QWidget*>(completed_)}) {
        // This takes the labels out of their old cells only; they remain children of the
        // description widget.
        grid_->removeWidget(widget);
    }
    grid_->addWidget(kind_, 0, 0, Qt::AlignTop);
    grid_->addWidget(title_, 0, 1);
    grid_->addWidget(recurrence_, 1, 1);
    const auto trailing_edge = Qt::AlignRight | Qt::AlignVCenter;
    if (wide) {
        // Wide: the dates fill a third column, right aligned, beginning on the title's row.
        grid_->addWidget(relative_, 0, 2, trailing_edge);
        grid_->addWidget(due_, 1, 2, trailing_edge);
        grid_->addWidget(completed_, 2, 2, trailing_edge);
        grid_->setColumnStretch(1, 1);
    } else {
        // Narrow: the dates go under the title in its own column. Row 1 stays with the recurrence,
        // so they begin at row 2.
        grid_->addWidget(relative_, 2, 1);
        grid_->addWidget(due_, 3, 1);
        grid_->addWidget(completed_, 4, 1);
        grid_->setColumnStretch(1, 1);
    }
}

TaskInstructionView::TaskInstructionView(QWidget* parent) : QWidget(parent), text_(new ProseText) {
    auto* symbol = new QLabel;
    // The symbol is drawn once, 16 in size, and does not depend on the instruction, so apply()
    // only deals with the text.
    symbol->setPixmap(style::tinted(style::icon(view::icon::AppIcon::Help), small_symbol + 2,
                                    palette().color(QPalette::PlaceholderText)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(style::spacing::label);
    row->addWidget(symbol, 0, Qt::AlignTop);
    row->addWidget(text_, 1);
}

void TaskInstructionView::apply(const std::string& instruction) {
    text_->apply(instruction);
    // An empty instruction still shows the help symbol.
    text_->setVisible(true);
}

}  // namespace orvella::kit::tasks
