/*
 * Draws the section's two rows itself and keeps them in step with the sidebar model. apply stores
 * the commands of both rows and updates texts, avatar and check marks; a click then hands the
 * stored command to select_, and the check mark moves only when a later apply brings another
 * selection. The edit command is offered twice, as a context menu action and as a button laid over
 * the person row. show_edit_button places and shows that button from the row's hover and check
 * state, after each apply and on the row events the event filter watches.
 */
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_user_section.hpp"

#include <QPainter>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/avatar_view.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_painting.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::sidebar {

namespace {

// Shared by both rows, the edit button's distance from the row's end and the header's left margin,
// so that header, photo and account symbol keep one left edge.
constexpr int user_row_padding = 6;
constexpr int account_icon = 20;

// A selectable row of the section: highlighted while the core's selection is its entry.
class SectionRow : public QAbstractButton {
  public:
    explicit SectionRow(const QString& identifier) {
        setObjectName(identifier);
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        // Makes Qt repaint the row when the pointer enters or leaves; the hover fill in
        // paint_background depends on it.
        setAttribute(Qt::WA_Hover);
    }

  protected:
    // A checkable button would toggle itself here on a click. Doing nothing leaves the check mark
    // to show_row_selected.
    void nextCheckState() override {}
    // Paints the row's background; the colour its content takes.
    QColor paint_background(QPainter& painter) const {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        constexpr qreal radius = 6;
        // A checked row returns early, without hover fill or focus ring; the ring has the same
        // highlight colour as the fill and would not show on it.
        if (isChecked()) {
            painter.setBrush(palette().color(QPalette::Highlight));
            painter.drawRoundedRect(rect(), radius, radius);
            return palette().color(QPalette::HighlightedText);
        }
        if (underMouse() && isEnabled()) {
            QColor hover = palette().color(QPalette::Mid);
            hover.setAlphaF(0.2F);
            painter.setBrush(hover);
            painter.drawRoundedRect(rect(), radius, radius);
        }
        if (hasFocus()) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            // The pen is 2 wide and centred on its path, so the path is moved in by 1 to keep the
            // whole ring inside the row; on the row's own edge its outer half would be cut off.
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
        }
        // The active group is named explicitly, so the text of an enabled row does not change when
        // the window loses focus.
        return palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                               QPalette::WindowText);
    }
};

// The user's photo (an avatar view of its own, reachable by its identifier) beside the name.
class PersonRow final : public SectionRow {
  public:
    explicit PersonRow(const QString& identifier)
        : SectionRow(identifier), avatar_(new AvatarView(AvatarSize::Compact, this)) {}
    AvatarView& avatar() { return *avatar_; }
    QSize sizeHint() const override { return {128, person_row_height}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    // The avatar is a child outside any layout, so it is centred by hand: in a row 44 high, an
    // avatar 32 high stands at y 6.
    void resizeEvent(QResizeEvent* /*event*/) override {
        avatar_->move(user_row_padding, (height() - avatar_->height()) / 2);
    }
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        const auto foreground = paint_background(painter);
        // The text starts after the space the avatar takes. The avatar is a widget of its own and
        // paints itself, so only the background and the name are drawn here.
        const int left = user_row_padding + avatar_size + person_row_spacing;
        paint_person_text(painter, QRect(left, 0, width() - left - user_row_padding, height()),
                          {text(), std::nullopt, foreground, foreground});
    }

  private:
    AvatarView* avatar_;
};

class AccountRow final : public SectionRow {
  public:
    using SectionRow::SectionRow;
    // The taller of symbol and text decides: a font 16 high gives 20 + 12 = 32, a font 26 high
    // gives 26 + 12 = 38.
    QSize sizeHint() const override {
        return {128, std::max(account_icon, fontMetrics().height()) + 2 * user_row_padding};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        const auto foreground = paint_background(painter);
        // The symbol centred in a frame as wide as the person row's photo.
        const QRect frame(user_row_padding, 0, avatar_size, height());
        // QRect::center rounds down for an even size, which the + 1 makes up for. In a row 32 high
        // the centre is y 15, so the symbol starts at 15 - 10 + 1 = 6 and leaves 6 above and 6
        // below.
        const QRect symbol(frame.center().x() - account_icon / 2 + 1,
                           frame.center().y() - account_icon / 2 + 1, account_icon, account_icon);
        painter.drawPixmap(symbol, style::tinted(icon(), account_icon, foreground));
        painter.setPen(foreground);
        // QRect::right is the last column inside the frame, so + 1 gives the first one after it.
        // The text then starts at the same x as the name in the person row.
        const int left = frame.right() + 1 + person_row_spacing;
        painter.drawText(
            QRect(left, 0, width() - left - user_row_padding, height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            fontMetrics().elidedText(text(), Qt::ElideRight, width() - left - user_row_padding));
    }
};

// Without a selection this and selection_is_account are both false, so neither row is highlighted.
bool selection_is_user(const std::optional<SelectionModel>& selection) {
    return selection && orvella::holds_alternative<SelectionModel::User>(selection->value);
}

bool selection_is_account(const std::optional<SelectionModel>& selection) {
    return selection && orvella::holds_alternative<SelectionModel::Account>(selection->value);
}

void style_section_header(QLabel& header) {
    header.setFont(section_header_font(header.font()));
    style::show_secondary(header);
    header.setContentsMargins(user_row_padding, style::spacing::label, 0, style::spacing::tight);
}

// setChecked does not emit clicked, so showing the core's selection never runs the owner's action.
void show_row_selected(QAbstractButton& row, bool selected) {
    if (row.isChecked() != selected) {
        row.setChecked(selected);
    }
}

}  // namespace

// person_ is declared before edit_button_ in the class and so exists when the button takes it as
// its parent. Keep that order of the members.
SidebarUserSection::SidebarUserSection(CoreUpdater& updater, Select select, QWidget* parent)
    : QWidget(parent),
      select_(std::move(select)),
      header_(new QLabel),
      person_(new PersonRow(qid(identifiers::sidebar::user_row))),
      edit_(updater),
      edit_action_(new QAction(this)),
      edit_button_(
          new ToolbarCommandButton(updater, qid(identifiers::sidebar::user_edit_swipe), person_)),
      account_row_(new AccountRow(qid(identifiers::sidebar::account_button))) {
    edit_action_->setObjectName(qid(identifiers::sidebar::user_edit_menu));
    connect(edit_action_, &QAction::triggered, this, [this] { edit_.send(); });
    person_->addAction(edit_action_);
    // With this policy Qt builds the context menu from the row's own actions, here the edit action
    // added above.
    person_->setContextMenuPolicy(Qt::ActionsContextMenu);
    edit_button_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    edit_button_->hide();
    // Enter, leave and resize events of the row go to the row and not to this section, so the
    // section has to watch for them.
    person_->installEventFilter(this);
    // Both handlers read the stored command at the time of the click, so apply can replace it
    // without connecting again.
    connect(person_, &QAbstractButton::clicked, this, [this] { select_(open_); });
    connect(account_row_, &QAbstractButton::clicked, this, [this] { select_(account_); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(style::spacing::label, 0, style::spacing::label, 0);
    column->setSpacing(0);
    style_section_header(*header_);
    column->addWidget(header_);
    column->addWidget(person_);
    column->addWidget(account_row_);
}

void SidebarUserSection::apply(const SidebarModel& model) {
    const auto& user = model.user;
    if (open_ != user.open) {
        open_ = user.open;
    }
    if (account_ != user.account) {
        account_ = user.account;
    }
    show_label(*header_, user.label);
    const auto name = QString::fromStdString(user.name);
    const bool renamed = person_->text() != name;
    if (renamed) {
        person_->setText(name);
        person_->setAccessibleName(name);
        person_->update();
    }
    // The check mark has to be set before show_edit_button runs below, because a checked row shows
    // the button even without the pointer over it.
    show_row_selected(*person_, selection_is_user(model.selection));
    // The flag forces the first pass, since a default avatar model and an empty label could equal
    // the model's and the avatar would never be filled in. A new name counts as well, because the
    // avatar is given the name.
    if (!avatar_shown_ || renamed || avatar_ != user.avatar || photo_label_ != model.photo_label) {
        avatar_shown_ = true;
        avatar_ = user.avatar;
        photo_label_ = model.photo_label;
        // The header knows the row only as a QAbstractButton because PersonRow is local to this
        // file. The cast holds as long as the constructor creates a PersonRow.
        static_cast<PersonRow*>(person_)->avatar().apply(
            user.avatar, user.name, QString::fromStdString(identifiers::sidebar::photo("user")),
            QString::fromStdString(model.photo_label));
    }
    // The button takes its command before it is placed, so that show_edit_button measures it with
    // its current content.
    edit_button_->apply(user.edit);
    show_edit_button();
    if (edit_.hold(user.edit)) {
        edit_action_->setText(QString::fromStdString(user.edit.label));
        // A command without an icon clears the action's icon, so that an earlier command's icon
        // does not stay.
        edit_action_->setIcon(user.edit.icon ? style::icon(*user.edit.icon) : QIcon());
        edit_action_->setEnabled(user.edit.enabled);
    }
    const auto account_label = QString::fromStdString(user.account.label);
    if (account_row_->text() != account_label) {
        account_row_->setText(account_label);
        account_row_->setAccessibleName(account_label);
    }
    // Without an icon of its own, the account symbol.
    account_row_->setIcon(style::icon(user.account.icon.value_or(view::icon::AppIcon::Account)));
    show_row_selected(*account_row_, selection_is_account(model.selection));
    if (account_row_->isEnabled() != user.account.enabled) {
        account_row_->setEnabled(user.account.enabled);
    }
}

// The events are only observed and still reach the row. Resize is among them because the button is
// placed by hand against the row's right end. The button is a child of the row, so moving the
// pointer onto it does not count as leaving the row and the button stays.
bool SidebarUserSection::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::Enter || type == QEvent::Leave || type == QEvent::Resize) {
        show_edit_button();
    }
    return QWidget::eventFilter(watched, event);
}

void SidebarUserSection::show_edit_button() {
    const bool shown = person_->underMouse() || person_->isChecked();
    if (shown) {
        edit_button_->adjustSize();
        // In a row 200 wide a button 28 wide stands at x 200 - 28 - 6 = 166.
        edit_button_->move(person_->width() - edit_button_->width() - user_row_padding,
                           (person_->height() - edit_button_->height()) / 2);
    }
    if (edit_button_->isHidden() == shown) {
        edit_button_->setVisible(shown);
    }
}

}  // namespace orvella::kit::sidebar
