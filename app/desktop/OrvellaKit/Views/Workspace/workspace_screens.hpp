// The workspace's individual and group screens. A person's screen: the avatar, the name and the
// link to the contact's group (its context menu moves a contact to another group), then the
// profile section and the latest journal entries; it tells automation whose screen it is (the
// contact, or the user). A group's screen: the group's icon, name and summary, then its profile
// with a tile per active member (the avatar inside the sentiment ring; a click opens the member,
// its context menu moves them), or its context with the invitation to add someone.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/OrvellaKit/Components/avatar_view.hpp"
#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Components/entity_annotation.hpp"
#include "app/desktop/OrvellaKit/Components/title_line.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Views/Profile/profile_section_view.hpp"
#include "app/desktop/OrvellaKit/Views/Profile/recent_entries_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_models.hpp"

namespace orvella::kit::workspace {

class ScreenHeader;
class GroupMemberTile;
class MemberGrid;
class ContactDragSource;

class IndividualDetailsScreenView final : public QScrollArea {
  public:
    explicit IndividualDetailsScreenView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const active_models::IndividualDetailsScreenViewModel& model);
    // The header's context menu: one item per move command.
    std::unique_ptr<QMenu> move_menu() const;

  private:
    ScreenHeader* header_ = nullptr;
    AvatarView* avatar_;
    TitleLine* name_;
    ToolbarCommandButton* group_;
    QIcon group_icon_;
    ContactDragSource* drag_ = nullptr;
    EntityAnnotation* entity_;
    profile::ProfileSectionView* profile_;
    profile::RecentEntriesView* recent_;
    CoreUpdater& updater_;
    std::vector<Command> moves_;
    std::optional<ready_models::contact_group::ContactGroupViewModel> shown_group_;
    std::optional<std::pair<ready_models::avatar::AvatarStatusViewModel, std::string>>
        shown_avatar_;
};

class GroupScreenView final : public QScrollArea {
  public:
    explicit GroupScreenView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const active_models::GroupScreenViewModel& model);

  private:
    CoreUpdater& updater_;
    GroupAvatarView* icon_;
    TitleLine* name_;
    QLabel* summary_;
    profile::ContextView* empty_context_;
    QWidget* empty_state_;
    QLabel* empty_message_;
    CommandButton* add_contact_;
    profile::ProfileSectionView* profile_;
    QLabel* members_label_;
    MemberGrid* members_;
};

}  // namespace orvella::kit::workspace
