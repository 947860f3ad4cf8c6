// The context block of a person or a group: the heading with its information button, then the
// written context or, while none is written, the invitation to write one. The button opens a
// small panel with the core's explanation (and shows it as its tooltip); a second press or a
// click elsewhere closes it. At most 768 wide.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/profile_view_model.hpp"
#include "app/desktop/OrvellaKit/Components/prose_text_view.hpp"

namespace orvella::kit::profile {

namespace profile_models = view::authenticated::active::ready::workspace_activity::active::profile;

class ContextView final : public QWidget {
  public:
    explicit ContextView(QWidget* parent = nullptr);
    void apply(const profile_models::ContextViewModel& context);
    // The explanation's panel, shown while the button has it open.
    QFrame& help_panel() { return *help_panel_; }

  private:
    void toggle_help();

    QLabel* label_;
    QToolButton* help_;
    QFrame* help_panel_;
    QLabel* help_text_;
    QLabel* placeholder_;
    ProseTextView* prose_;
};

}  // namespace orvella::kit::profile
