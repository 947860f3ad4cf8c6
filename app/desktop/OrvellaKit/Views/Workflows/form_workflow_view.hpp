// A form workflow of the active workspace whose edits are all free content of its own fields: the
// core's form in the workflow form frame (then Cancel and Save), inside a vertical scroll area
// for a form that may outgrow the sheet. The form shows only the fields the options name an
// identifier for, so a field the core never puts there sends nothing.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "app/core/view/components/command.hpp"
#include "app/core/view/components/form/form.hpp"
#include "app/desktop/OrvellaKit/Components/form_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/workflow_form_frame.hpp"

namespace orvella::kit::workflows {

struct FormWorkflowIdentifiers {
    QString workflow_root;
    QString cancel_button;
    QString save_button;
};

class FormWorkflowView : public QWidget {
  public:
    enum class Content { Plain, Scrolling };

    FormWorkflowView(CoreUpdater& updater, FormWorkflowIdentifiers identifiers, FormOptions options,
                     Content content, QWidget* parent = nullptr);
    const QString& title() const { return title_; }

  protected:
    void apply_form(const std::string& title, const view::components::form::FormViewModel& form,
                    const view::components::command::Command& save,
                    const view::components::command::Command& cancel);

  private:
    std::function<QString(view::components::form::FormFieldId)> identifier_;
    QString title_;
    FormView* form_;
    WorkflowFormFrame* frame_;
};

}  // namespace orvella::kit::workflows
