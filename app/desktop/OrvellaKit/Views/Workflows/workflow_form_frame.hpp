// The frame a form workflow of the active workspace is drawn in: the workflow's title as the
// sheet's heading (hidden while there is none), the form, Cancel and Save at the trailing edge,
// then the core's refusal in red beside a warning mark (hidden while there is none). Return in a
// field saves through Save only while the core allows it.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/core/view/components/command.hpp"
#include "app/desktop/OrvellaKit/Components/command_button.hpp"

namespace orvella::kit::workflows {

struct WorkflowFrameIdentifiers {
    QString failure;
    QString cancel;
    QString save;
};

class WorkflowFormFrame final : public QWidget {
  public:
    // `form` is the frame's content; `fields` (the form itself when null) comes before Cancel in
    // the Tab chain.
    WorkflowFormFrame(CoreUpdater& updater, WorkflowFrameIdentifiers identifiers, QWidget* form,
                      QWidget* fields = nullptr, QWidget* parent = nullptr);
    // `missing`: what the form still lacks, said by Save while it is refused.
    void apply(const std::optional<std::string>& failure,
               const view::components::command::Command& cancel,
               const view::components::command::Command& save, const QString& missing);
    // The heading under its identifier `identifier`.
    void apply_title(const QString& identifier, const QString& title);
    // What a press on Save does while it is refused: the form names what it lacks.
    void on_refused_save(std::function<void()> pressed) {
        save_->on_refused_press(std::move(pressed));
    }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    // The warning mark in the red of the palette in force.
    void show_mark();

    QLabel* heading_;
    QWidget* failure_;
    QLabel* failure_mark_;
    QLabel* failure_text_;
    QWidget* fields_;
    CommandButton* cancel_;
    CommandButton* save_;
};

}  // namespace orvella::kit::workflows
