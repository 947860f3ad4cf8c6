// The top of a task's details. The header: whom the task concerns (avatar with the group's badge
// and the name, a name too long for the pane ending in "…", a link to that contact when the core
// offers one) and what it is (the kind's
// symbol, the title with its ownership (a word too wide for it ending in "…", the whole title
// on hover), how it repeats, the due date relative to today and
// exactly, the completion date); the dates stand at the trailing edge while the title fits beside
// them, and under the title otherwise. The instruction: a help symbol beside the core's text.
#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <optional>

#include "app/desktop/OrvellaKit/Components/avatar_view.hpp"
#include "app/desktop/OrvellaKit/Components/prose_text.hpp"
#include "app/desktop/OrvellaKit/Components/title_line.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_models.hpp"

namespace orvella::kit::tasks {

class TaskHeaderView final : public QWidget {
  public:
    explicit TaskHeaderView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const HeaderModel& model);
    // True while the dates stand beside the title.
    bool wide() const { return wide_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void arrange();
    // The title with its ownership, each word too wide for the title's column shortened.
    void show_title();

    CoreUpdater& updater_;
    QToolButton* target_;
    AvatarView* avatar_;
    GroupAvatarView* group_;
    TitleLine* name_;
    QLabel* kind_;
    QLabel* title_;
    QLabel* recurrence_;
    QLabel* relative_;
    QLabel* due_;
    QLabel* completed_;
    QGridLayout* grid_;
    std::optional<Command> open_target_;
    std::optional<HeaderModel> model_;
    bool wide_ = true;
    bool arranged_ = false;
};

class TaskInstructionView final : public QWidget {
  public:
    explicit TaskInstructionView(QWidget* parent = nullptr);
    void apply(const std::string& instruction);

  private:
    ProseText* text_;
};

}  // namespace orvella::kit::tasks
