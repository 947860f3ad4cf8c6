/*
 * Builds the scrolling screens for one person and for one group, and the private widgets they
 * share. Each constructor lays out its widgets once; after that apply() pushes a new model into
 * them, in several places skipping work when the value has not changed. User actions do not alter
 * the widgets directly: clicks and menu items send a command through the updater. Context menus
 * are built on demand from the commands last applied, so they need no upkeep between applies.
 */
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_screens.hpp"

#include <QContextMenuEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/qt_text.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Profile/sentiment_trend_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/contact_drag_source.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workspace {

namespace {

constexpr int screen_inset = 16;
constexpr int screen_spacing = 32;
constexpr int header_spacing = 16;
constexpr int group_link_icon = 24;
constexpr int group_icon = 80;
constexpr int member_tile = 96;
// Used both as the grid's spacing and in the column count in MemberGrid::place(); the two must
// agree or the computed columns would not fit the width.
constexpr int member_spacing = 16;

// The user is the one entity of its type; a contact's screen without its identifier shows none.
std::optional<ShownEntity> individual_entity(
    const active_models::IndividualDetailsScreenViewModel& model) {
    // The kind is tested before the identifier, so the user's screen gets the fixed "user" even
    // when the model carries an id.
    if (model.kind == ready_models::task_summaries::target::TargetKindViewModel::User) {
        return ShownEntity{std::string(entity_type::user), "user"};
    }
    if (!model.id) {
        return std::nullopt;
    }
    return ShownEntity{std::string(entity_type::contact), *model.id};
}

TitleLine* title_line() {
    auto* label = new TitleLine;
    label->setFont(style::sized(label->font(), 1.4, QFont::DemiBold));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The scrolled page's column, inset on every side.
QVBoxLayout* page_column(QScrollArea& scroll) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(screen_inset, screen_inset, screen_inset, screen_inset);
    column->setSpacing(screen_spacing);
    scroll.setWidget(page);
    // The page follows the viewport's width, which is what makes the header restack and the member
    // grid reflow when the window is resized. With the horizontal scroll bar off, content wider
    // than the viewport cannot be reached by a bar.
    scroll.setWidgetResizable(true);
    scroll.setFrameShape(QFrame::NoFrame);
    scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return column;
}

QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    // A hairline in the theme's own colour.
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

// One item per command, each sending its command's event; identified under `scope` by position.
std::unique_ptr<QMenu> commands_menu(CoreUpdater& updater, const QString& scope,
                                     const std::vector<Command>& commands) {
    auto menu = std::make_unique<QMenu>();
    for (std::size_t index = 0; index < commands.size(); ++index) {
        auto* action = menu->addAction(qtext(commands[index].label));
        action->setObjectName(
            qtext(identifiers::contact_group_move::command(scope.toStdString(), index)));
        action->setEnabled(commands[index].enabled);
        // The command is copied into the lambda, so the item does not depend on the caller's
        // vector, which a later apply may replace. The updater is held by reference and must
        // outlive the menu.
        QObject::connect(action, &QAction::triggered, menu.get(),
                         [&updater, command = commands[index]] { send_command(updater, command); });
    }
    return menu;
}

// Takes ownership of the menu. exec() blocks until the menu closes, so the menu lives for as long
// as it is displayed and is destroyed on return. An empty menu is dropped without being shown.
void open_menu(std::unique_ptr<QMenu> menu, const QPoint& at) {
    if (!menu->isEmpty()) {
        menu->exec(at);
    }
}

}  // namespace

// The header of a screen: the picture beside the identity, or above it when the width cannot
// hold them side by side. With a menu, the whole of it answers the pointer and the menu key.
class ScreenHeader final : public QWidget {
  public:
    ScreenHeader(QWidget* picture, QLayout* identity,
                 std::function<std::unique_ptr<QMenu>()> menu = {})
        : row_(new QBoxLayout(QBoxLayout::LeftToRight, this)), menu_(std::move(menu)) {
        row_->setContentsMargins(0, 0, 0, 0);
        row_->setSpacing(header_spacing);
        // The order matters: resizeEvent() finds the picture at index 0 and the identity at index
        // 1.
        row_->addWidget(picture, 0, Qt::AlignLeft);
        row_->addLayout(identity, 1);
        row_->setAlignment(identity, Qt::AlignVCenter);
        // The menu key reaches only a focused widget, so a header with a menu joins the tab chain;
        // one without a menu stays out of it.
        if (menu_) {
            setFocusPolicy(Qt::TabFocus);
        }
    }

    bool stacked() const { return row_->direction() == QBoxLayout::TopToBottom; }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (menu_) {
            open_menu(menu_(), event->globalPos());
        }
    }

    // Chooses the direction by comparing the new width with what both parts ask for side by side.
    // With a picture 80 wide and an identity 200 wide the limit is 80 + 16 + 200 = 296: at 296
    // they stay in a row, at 295 they stack. The sum uses header_spacing even while stacked, so
    // the limit does not shift with the current direction and the layout cannot flip back and
    // forth at one width.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const auto* picture = row_->itemAt(0);
        const auto* identity = row_->itemAt(1);
        const int side_by_side =
            picture->sizeHint().width() + header_spacing + identity->sizeHint().width();
        const bool stack = event->size().width() < side_by_side;
        if (stack != stacked()) {
            row_->setDirection(stack ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
            row_->setSpacing(stack ? style::spacing::label : header_spacing);
        }
    }

  private:
    QBoxLayout* row_;
    std::function<std::unique_ptr<QMenu>()> menu_;
};

// A member: the avatar inside the sentiment ring, a button that opens the member.
class GroupMemberTile final : public QPushButton {
  public:
    // The ring is created before the avatar, and both are children of the tile. Qt paints later
    // siblings on top, so the member order in the class keeps the avatar above the ring.
    explicit GroupMemberTile(CoreUpdater& updater)
        : updater_(updater),
          ring_(new profile::SentimentTrendView(member_tile, this)),
          avatar_(new AvatarView(AvatarSize::Detail, this)),
          drag_(new ContactDragSource(updater, {this})) {
        drag_->setParent(this);
        setFlat(true);
        setFixedSize(member_tile, member_tile);
        setCursor(Qt::PointingHandCursor);
        // Mouse events over the avatar fall through to what lies beneath, so the picture does not
        // swallow the clicks meant for the button.
        avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(this, &QPushButton::clicked, this, [this] {
            // The model is empty until the first apply(), and a click before then sends nothing.
            if (model_) {
                send_command(updater_, model_->open);
            }
        });
    }

    void apply(const active_models::GroupScreenContactViewModel& member) {
        // An empty optional equals no member, so the first call gets through; later calls with an
        // identical member leave the tile untouched.
        if (model_ == member) {
            return;
        }
        model_ = member;
        setObjectName(QStringLiteral("profile.group.member.%1.button").arg(qtext(member.id)));
        setAccessibleName(qtext(member.name));
        setAccessibleDescription(qtext(member.sentiment_trend.accessibility_label));
        setToolTip(qtext(member.name));
        setEnabled(member.open.enabled);
        ring_->apply(member.sentiment_trend);
        avatar_->apply(member.avatar, member.name);
        drag_->apply(DraggedContact{member.id, member.name, member.avatar});
        // The avatar is in no layout, so it is sized and centred by hand. A hint of 64 in the 96
        // tile gives an offset of (96 - 64) / 2 = 16 on each side.
        const auto hint = avatar_->sizeHint();
        avatar_->resize(hint);
        avatar_->move((width() - hint.width()) / 2, (height() - hint.height()) / 2);
    }

    // Dereferences the model without a check, so it may be called only after apply();
    // contextMenuEvent() tests for that first.
    std::unique_ptr<QMenu> move_menu() const {
        return commands_menu(updater_, QStringLiteral("profile.group.member.") + qtext(model_->id),
                             model_->move_group_commands);
    }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (model_) {
            open_menu(move_menu(), event->globalPos());
        }
    }

  private:
    CoreUpdater& updater_;
    profile::SentimentTrendView* ring_;
    AvatarView* avatar_;
    ContactDragSource* drag_;
    std::optional<active_models::GroupScreenContactViewModel> model_;
};

// The members' tiles in as many columns of 96 as the width holds, in list order.
class MemberGrid final : public QWidget {
  public:
    explicit MemberGrid(CoreUpdater& updater) : updater_(updater), grid_(new QGridLayout(this)) {
        grid_->setContentsMargins(0, 0, 0, 0);
        grid_->setSpacing(member_spacing);
        grid_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    // Matches the existing tiles to the new list by member id, so a member who stays keeps the
    // same widget and, with it, keyboard focus. Going from A, B, C to C, A, D reuses the tiles of
    // C and A, creates one for D and deletes that of B.
    void apply(const std::vector<active_models::GroupScreenContactViewModel>& members) {
        std::vector<GroupMemberTile*> kept;
        for (const auto& member : members) {
            auto found = std::find_if(tiles_.begin(), tiles_.end(), [&](const auto& tile) {
                return tile.second != nullptr && tile.first == member.id;
            });
            if (found != tiles_.end()) {
                kept.push_back(found->second);
                // Nulling the entry marks the tile as claimed: the cleanup loop below then deletes
                // nothing for it, and a second member with the same id gets a tile of its own.
                found->second = nullptr;
            } else {
                kept.push_back(new GroupMemberTile(updater_));
            }
        }
        // What is still non-null belongs to members no longer in the list. Deleting a widget also
        // takes it out of its layout.
        for (auto& [id, tile] : tiles_) {
            delete tile;
        }
        tiles_.clear();
        for (std::size_t index = 0; index < members.size(); ++index) {
            kept[index]->apply(members[index]);
            tiles_.emplace_back(members[index].id, kept[index]);
        }
        place();
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }

  private:
    // Gives each tile its cell, row by row. One spacing is added to the width because the last
    // column needs none after it: 432 gives (432 + 16) / 112 = 4 columns, while 431 gives 3. At
    // least one column is kept, which also avoids dividing by zero when the widget is very narrow.
    void place() {
        const int columns =
            std::max(1, (width() + member_spacing) / (member_tile + member_spacing));
        QWidget* previous = nullptr;
        for (std::size_t index = 0; index < tiles_.size(); ++index) {
            auto* tile = tiles_[index].second;
            const int row = static_cast<int>(index) / columns;
            const int column = static_cast<int>(index) % columns;
            // A new tile is not in the grid yet, so indexOf() returns -1 and the position stays at
            // -1, -1, which matches no cell and forces the tile to be added. Tiles already in
            // their cell are left alone.
            int at = grid_->indexOf(tile);
            int shown_row = -1;
            int shown_column = -1;
            int span = 0;
            if (at >= 0) {
                grid_->getItemPosition(at, &shown_row, &shown_column, &span, &span);
            }
            if (shown_row != row || shown_column != column) {
                grid_->removeWidget(tile);
                grid_->addWidget(tile, row, column);
            }
            // Tab follows list order; without this it would follow the order in which the tiles
            // were created, which differs once members are reordered.
            if (previous != nullptr) {
                setTabOrder(previous, tile);
            }
            previous = tile;
        }
    }

    CoreUpdater& updater_;
    QGridLayout* grid_;
    std::vector<std::pair<std::string, GroupMemberTile*>> tiles_;
};

IndividualDetailsScreenView::IndividualDetailsScreenView(CoreUpdater& updater, QWidget* parent)
    : QScrollArea(parent),
      avatar_(new AvatarView(AvatarSize::Detail)),
      name_(title_line()),
      group_(new ToolbarCommandButton(updater, qid(identifiers::profile::individual_group_button))),
      entity_(new EntityAnnotation(*this)),
      profile_(new profile::ProfileSectionView(updater)),
      recent_(new profile::RecentEntriesView(updater)),
      updater_(updater) {
    setObjectName(qid(identifiers::profile::individual_scroll));
    auto* column = page_column(*this);
    auto* identity = new QVBoxLayout;
    identity->setSpacing(2);
    // The whole header offers the move menu, the selectable name included.
    name_->setContextMenuPolicy(Qt::NoContextMenu);
    identity->addWidget(name_);
    group_->setAutoRaise(true);
    group_->setIconSize(QSize(group_link_icon, group_link_icon));
    group_->setCursor(Qt::PointingHandCursor);
    identity->addWidget(group_, 0, Qt::AlignLeft);
    // The lambda runs when the menu is asked for, so it offers the moves from the latest apply()
    // and not those known at construction.
    header_ = new ScreenHeader(avatar_, identity, [this] { return move_menu(); });
    header_->setObjectName(qid(identifiers::profile::individual_screen));
    column->addWidget(header_);
    column->addWidget(divider());
    column->addWidget(profile_);
    column->addWidget(recent_);
    // Whatever height is left stays below the content.
    column->addStretch(1);
    // The avatar and the name drag the contact, and fade together while they do.
    drag_ = new ContactDragSource(updater, {avatar_, name_});
    // Makes the screen the owner of the drag source, which would otherwise have to be deleted by
    // hand.
    drag_->setParent(this);
}

// Item identifiers start with the header's object name, so renaming the header renames them too.
// Without moves the result is an empty menu, which open_menu() does not show.
std::unique_ptr<QMenu> IndividualDetailsScreenView::move_menu() const {
    return commands_menu(updater_, header_->objectName(), moves_);
}

void IndividualDetailsScreenView::apply(
    const active_models::IndividualDetailsScreenViewModel& model) {
    // The photo is read from its file at each apply: only a changed avatar or name is applied.
    // It carries no identifier or label of its own: the name line beside it names the person.
    if (shown_avatar_ != std::pair(model.avatar, model.name)) {
        shown_avatar_ = std::pair(model.avatar, model.name);
        avatar_->apply(model.avatar, model.name);
    }
    const auto name_identifier = model.id ? qid(identifiers::profile::individual_name) +
                                                QStringLiteral(".") + qtext(*model.id)
                                          : qid(identifiers::profile::individual_user_name);
    if (name_->objectName() != name_identifier) {
        name_->setObjectName(name_identifier);
    }
    name_->apply(model.name);
    drag_->apply(model.id ? std::optional(DraggedContact{*model.id, model.name, model.avatar})
                          : std::nullopt);
    entity_->apply(individual_entity(model));
    // A model without move commands empties the list, so the moves of a person shown earlier do
    // not linger in the menu.
    moves_ = model.move_group_commands.value_or(std::vector<Command>{});
    const auto lifecycle = model.lifecycle ? qtext(model.lifecycle->label) : QString();
    if (header_->accessibleDescription() != lifecycle) {
        header_->setAccessibleDescription(lifecycle);
    }
    header_->setAccessibleName(qtext(model.name));
    if (model.group && model.open_group) {
        // The command is copied because its label is replaced for display: a group named "Friends"
        // reads "Friends  ›", while the event sent stays that of open_group.
        auto link = *model.open_group;
        link.label = model.group->name + "  ›";
        group_->apply(link);
        // Drawing the icon means building a widget and grabbing it into a pixmap, so it is done
        // only when the group differs from the last one drawn.
        if (shown_group_ != model.group) {
            shown_group_ = model.group;
            GroupAvatarView icon(group_link_icon);
            icon.apply(*model.group);
            icon.resize(icon.sizeHint());
            icon.setAttribute(Qt::WA_TranslucentBackground);
            // Kept in a member so that its cache key stays the same between applies; the check
            // below relies on that to tell whether the button still carries it.
            group_icon_ = QIcon(icon.grab());
        }
        // Applying a changed command resets the button's icon to the command's.
        if (group_->icon().cacheKey() != group_icon_.cacheKey()) {
            group_->setIcon(group_icon_);
        }
        const auto help = model.group_info ? qtext(model.group_info->text) : QString();
        if (group_->toolTip() != help) {
            group_->setToolTip(help);
        }
        group_->show();
    } else {
        group_->hide();
    }
    profile_->apply(model.profile);
    // An empty list hides the section but is still applied, so the old entries are not left in it.
    recent_->setVisible(!model.recent_journal_entries.empty());
    recent_->apply(model.recent_entries_title, model.recent_journal_entries);
}

GroupScreenView::GroupScreenView(CoreUpdater& updater, QWidget* parent)
    : QScrollArea(parent),
      updater_(updater),
      icon_(new GroupAvatarView(group_icon, nullptr, GroupAvatarLook::Tinted)),
      name_(title_line()),
      summary_(new QLabel),
      empty_context_(new profile::ContextView),
      empty_state_(new QWidget),
      empty_message_(new QLabel),
      add_contact_(
          new CommandButton(updater, qid(identifiers::profile::group_empty_add_contact_button))),
      profile_(new profile::ProfileSectionView(updater)),
      members_label_(new QLabel),
      members_(new MemberGrid(updater)) {
    setObjectName(qid(identifiers::profile::group_scroll));
    auto* column = page_column(*this);
    auto* identity = new QVBoxLayout;
    identity->setSpacing(2);
    identity->addWidget(name_);
    summary_->setFont(style::sized(summary_->font(), 0.92));
    style::show_secondary(*summary_);
    identity->addWidget(summary_);
    // No menu is passed, so this header takes no tab focus and does not react to a context-menu
    // request.
    auto* header = new ScreenHeader(icon_, identity);
    header->setObjectName(qid(identifiers::profile::group_screen));
    column->addWidget(header);
    column->addWidget(divider());
    column->addWidget(empty_context_);
    empty_state_->setObjectName(qid(identifiers::profile::group_empty));
    auto* empty_column = new QVBoxLayout(empty_state_);
    empty_column->setContentsMargins(0, 0, 0, 0);
    empty_column->setSpacing(style::spacing::form);
    empty_message_->setWordWrap(true);
    style::show_secondary(*empty_message_);
    empty_column->addWidget(empty_message_);
    add_contact_->setDefault(true);
    empty_column->addWidget(add_contact_, 0, Qt::AlignLeft);
    column->addWidget(empty_state_);
    column->addWidget(profile_);
    auto* members = new QVBoxLayout;
    members->setSpacing(style::spacing::form);
    members_label_->setFont(style::sized(members_label_->font(), 1.2, QFont::DemiBold));
    members->addWidget(members_label_);
    members->addWidget(members_);
    column->addLayout(members);
    // Whatever height is left stays below the content.
    column->addStretch(1);
}

// Fills the header, then shows one of two sets of widgets according to the content: context and
// invitation for Empty, profile and member tiles for Populated.
void GroupScreenView::apply(const active_models::GroupScreenViewModel& model) {
    icon_->apply(model.group);
    const auto segment = qtext(documents::people::group::to_string(model.group.group));
    const auto identifier = QStringLiteral("profile.group.%1.name").arg(segment);
    if (name_->objectName() != identifier) {
        name_->setObjectName(identifier);
    }
    name_->apply(model.group.name);
    // With a purpose of "Stay close" and a count of "3 contacts" the line reads "Stay close · 3
    // contacts"; without a purpose only the count is shown.
    show_label(*summary_, model.group.purpose_label
                              ? *model.group.purpose_label + " · " + model.contact_count_label
                              : model.contact_count_label);
    using Content = active_models::group_screen_content_view_model::GroupScreenContentViewModel;
    const auto* empty = orvella::get_if<Content::Empty>(&model.content.value);
    const auto* populated = orvella::get_if<Content::Populated>(&model.content.value);
    empty_context_->setVisible(empty != nullptr);
    empty_state_->setVisible(empty != nullptr);
    profile_->setVisible(populated != nullptr);
    members_label_->setVisible(populated != nullptr);
    members_->setVisible(populated != nullptr);
    // This return is what makes the dereferences of populated below valid, since content that is
    // not Empty is taken to be Populated. The hidden profile and tiles keep their last state and
    // are updated when the group has members again.
    if (empty != nullptr) {
        empty_context_->apply(*empty->context);
        show_label(*empty_message_, empty->empty_state->message);
        add_contact_->apply(empty->empty_state->add_contact);
        return;
    }
    profile_->apply(*populated->profile);
    show_label(*members_label_, populated->contacts_label);
    members_->apply(populated->contacts);
}

}  // namespace orvella::kit::workspace
