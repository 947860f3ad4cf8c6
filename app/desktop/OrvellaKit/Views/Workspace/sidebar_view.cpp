/*
 * Builds a fixed column of tiles once and then refreshes it from each sidebar model; only the
 * contact group tiles come and go with the model. Clicking a tile runs the reveal callback given
 * to the constructor, while the add-contact button and the user's edit action are made apart from
 * the tiles and do not run it.
 */
#include "app/desktop/OrvellaKit/Views/Workspace/sidebar_view.hpp"

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Session/sign_in_screens.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/tab_chain.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workspace {

namespace {

namespace sidebar_ids = identifiers::sidebar;
using documents::people::group::ContactGroup;
using view::authenticated::active::ready::sidebar::SidebarContactGroupSummaryViewModel;

// The group's text form is part of the identifier, so changing that text renames the tile.
QString group_tile_identifier(ContactGroup group) {
    return QStringLiteral("sidebar.group.%1.tile")
        .arg(qid(documents::people::group::to_string(group)));
}

}  // namespace

SidebarView::SidebarView(CoreUpdater& updater, std::function<void()> reveal_selection,
                         QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      reveal_selection_(std::move(reveal_selection)),
      title_(new QLabel),
      tasks_(tile(qid(sidebar_ids::tasks_tile))),
      user_(tile(qid(sidebar_ids::user_row))),
      edit_user_(updater),
      edit_user_action_(new QAction(this)),
      account_(tile(qid(sidebar_ids::account_button))),
      groups_layout_(new QVBoxLayout),
      groups_(*groups_layout_),
      add_contact_(new CommandButton(updater, qid(sidebar_ids::add_contact_button))) {
    setObjectName(qid(sidebar_ids::root));
    // Tiles read as a list: text from the leading edge, no frame until pointed at.
    setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 6px 8px; }"));
    auto font = title_->font();
    font.setBold(true);
    title_->setFont(font);
    // In line with the tiles' text.
    title_->setContentsMargins(style::spacing::tight * 2, 0, 0, 0);
    edit_user_action_->setObjectName(qid(sidebar_ids::user_edit_menu));
    connect(edit_user_action_, &QAction::triggered, this, [this] { edit_user_.send(); });
    // Under ActionsContextMenu, Qt builds the context menu from the widget's own actions, so
    // adding the action here is what puts it in the menu.
    user_->addAction(edit_user_action_);
    user_->setContextMenuPolicy(Qt::ActionsContextMenu);
    add_contact_->setFlat(true);
    // The groups sit in a layout of their own; without margins or spacing their tiles line up with
    // those above as one list.
    groups_layout_->setContentsMargins(0, 0, 0, 0);
    groups_layout_->setSpacing(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(style::spacing::tight, style::spacing::form, style::spacing::tight,
                               style::spacing::form);
    column->setSpacing(0);
    column->addWidget(title_);
    column->addSpacing(style::spacing::tight);
    column->addWidget(tasks_);
    column->addWidget(user_);
    column->addWidget(account_);
    column->addSpacing(style::spacing::form);
    column->addLayout(groups_layout_);
    // The stretch takes the spare height and so keeps the add-contact button at the bottom.
    column->addStretch();
    column->addWidget(add_contact_);
}

// Runs from the constructor's initialiser list, so it may use only members declared before the
// tiles. `updater_` is one of them; `reveal_selection_` is read later, at the click.
CommandButton* SidebarView::tile(const QString& identifier) {
    auto* button = new CommandButton(updater_, identifier);
    button->setFlat(true);
    connect(button, &QPushButton::clicked, this, [this] { reveal_selection_(); });
    return button;
}

void SidebarView::apply(
    const view::authenticated::active::ready::sidebar::SidebarViewModel& model) {
    session::show_label(*title_, model.title);
    tasks_->apply(model.tasks.open);
    user_->apply(model.user.open);
    // The action is a plain QAction, not a command button, so its text, icon and enabled state are
    // copied over by hand, and only when `hold` returns true. A command without an icon sets an
    // empty QIcon, which clears the previous one.
    if (edit_user_.hold(model.user.edit)) {
        const auto label = QString::fromStdString(model.user.edit.label);
        edit_user_action_->setText(label);
        edit_user_action_->setIcon(model.user.edit.icon ? style::icon(*model.user.edit.icon)
                                                        : QIcon());
        edit_user_action_->setEnabled(model.user.edit.enabled);
    }
    account_->apply(model.user.account);
    // Keyed by the group alone, so a new command for the same group reaches its existing button
    // through the last callback.
    groups_.apply<SidebarContactGroupSummaryViewModel>(
        model.contact_groups,
        [](const SidebarContactGroupSummaryViewModel& tile) { return tile.group.group; },
        [this](const SidebarContactGroupSummaryViewModel& item) {
            return tile(group_tile_identifier(item.group.group));
        },
        [](CommandButton& button, const SidebarContactGroupSummaryViewModel& item) {
            button.apply(item.open);
        });
    // Tiles for groups that appear later would come after the add-contact button in the focus
    // chain. Listing them in model order and moving them before it keeps Tab in step with the
    // column.
    std::vector<QWidget*> tiles;
    for (const auto& item : model.contact_groups) {
        tiles.push_back(groups_.find(item.group.group));
    }
    tab_before(*add_contact_, tiles);
    if (model.add_contact) {
        add_contact_->apply(*model.add_contact);
    }
    // When the model offers no such command, the button is hidden and still holds the last one
    // applied.
    add_contact_->setVisible(model.add_contact.has_value());
}

}  // namespace orvella::kit::workspace
