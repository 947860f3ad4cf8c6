#include "app/desktop/OrvellaKit/Views/Workspace/navigation_stack.hpp"

#include <QHBoxLayout>

#include "app/core/strings/common_strings/catalog.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Core/device_locale.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/navigation_path.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workspace {

namespace {

std::string level_key(const std::vector<NavigationEntryModel>& path,
                      const NavigationEntryModel& entry) {
    return path.front().id + '\n' + entry.id;
}

}  // namespace

NavigationStack::NavigationStack(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      back_(new QToolButton),
      levels_layout_(new QVBoxLayout),
      levels_(*levels_layout_) {
    back_->setObjectName(qid(identifiers::workspace::navigation_back_button));
    const auto label = qid(common_strings::catalog::translate(
        "active.navigation.back", localization::as_ref(device_locale())));
    back_->setText(label);
    back_->setAccessibleName(label);
    back_->setToolTip(label);
    back_->setIcon(style::icon(view::icon::AppIcon::Back));
    back_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back_->setAutoRaise(true);
    back_->setShortcut(QKeySequence(QKeySequence::Back));
    connect(back_, &QToolButton::clicked, this, [this] {
        auto kept = stacked_ids(path_);
        if (!kept.empty()) {
            kept.pop_back();
            go_back_to(kept);
        }
    });
    auto* header = new QHBoxLayout;
    header->setContentsMargins(style::spacing::tight, style::spacing::tight, style::spacing::form,
                               0);
    header->addWidget(back_);
    header->addStretch();
    levels_layout_->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addLayout(levels_layout_, 1);
}

void NavigationStack::apply(const ActiveWorkspaceModel& model) {
    path_ = model.navigation_path;
    levels_.apply<NavigationEntryModel>(
        path_, [this](const NavigationEntryModel& entry) { return level_key(path_, entry); },
        [this](const NavigationEntryModel& entry) {
            return new ActiveWorkspaceView(updater_, entry.id);
        },
        [&model](ActiveWorkspaceView& level, const NavigationEntryModel&) { level.apply(model); });
    for (const auto& entry : path_) {
        const bool top = &entry == &path_.back();
        auto* level = levels_.find(level_key(path_, entry));
        if (level->isVisibleTo(this) != top) {
            level->setVisible(top);
        }
    }
    back_->setVisible(path_.size() > 1);
    auto kept = stacked_ids(path_);
    if (!kept.empty()) {
        kept.pop_back();
    }
    const bool can_go_back = return_command(path_, kept) != nullptr;
    if (back_->isEnabled() != can_go_back) {
        back_->setEnabled(can_go_back);
    }
}

void NavigationStack::go_back_to(const std::vector<std::string>& kept) {
    if (const Command* command = return_command(path_, kept)) {
        if (auto event = command_event(*command)) {
            updater_(*event);
        }
    }
}

}  // namespace orvella::kit::workspace
