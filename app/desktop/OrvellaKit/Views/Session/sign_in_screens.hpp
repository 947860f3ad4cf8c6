// The sign-in window's screens: the e-mail entry, the code entry (also used by the recovery and
// the recovery-key rotation), the name entry and the one-time display of the recovery key. Each
// applies its view model in place and sends the events its commands carry. In the account sheet
// the code and key screens go without the brand, under the rotation's own title.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>

#include "app/core/view/authenticating/registration/screens.hpp"
#include "app/core/view/authenticating/verify/screens.hpp"
#include "app/desktop/OrvellaKit/Components/labelled_fields.hpp"
#include "app/desktop/OrvellaKit/Components/screen_frame.hpp"
#include "app/desktop/OrvellaKit/Components/text_input_editor.hpp"
#include "app/desktop/OrvellaKit/Views/Session/copy_state_label.hpp"

namespace orvella::kit::session {

class EnterEmailScreenView final : public ScreenFrame {
  public:
    explicit EnterEmailScreenView(CoreUpdater& updater);
    void apply(const view::authenticating::verify::EnterEmailScreenViewModel& model);

  private:
    ProseText* notice_;
    ProseText* warning_;
    TextInputEditor* email_;
    CommandButton* recover_;
    CommandButton* login_;
};

class VerifyCodeScreenView final : public ScreenFrame {
  public:
    explicit VerifyCodeScreenView(CoreUpdater& updater, bool shows_brand = true);
    // `title`, when given, stands instead of the view model's heading.
    void apply(const view::authenticating::verify::VerifyCodeScreenViewModel& model,
               const std::optional<std::string>& title = std::nullopt);

  private:
    view::authenticating::verify::VerifyCodeEventRoute route_ =
        view::authenticating::verify::VerifyCodeEventRoute::Authentication;
    ProseText* warning_;
    TextInputEditor* code_;
    CommandButton* dismiss_;
    CommandButton* resend_;
};

class EnterNameScreenView final : public ScreenFrame {
  public:
    explicit EnterNameScreenView(CoreUpdater& updater);
    void apply(const view::authenticating::registration::EnterNameScreenViewModel& model);

  private:
    TextInputEditor* first_name_;
    TextInputEditor* last_name_;
    LabelledFields* names_;
    CommandButton* submit_;
};

class RecoveryKeyScreenView final : public ScreenFrame {
  public:
    explicit RecoveryKeyScreenView(CoreUpdater& updater, bool shows_brand = true);
    // `title`, when given, stands instead of the view model's heading.
    void apply(const view::authenticating::registration::RecoveryKeyScreenViewModel& model,
               const std::optional<std::string>& title = std::nullopt);

  private:
    // Read-only and wrapped at any character: the key has no spaces to break at.
    QPlainTextEdit* key_;
    CommandButton* copy_;
    // While copying and once copied: a clipboard or check mark beside the core's text.
    CopyStateLabel* copy_state_;
    ProseText* prompt_;
    CommandButton* dismiss_;
    CommandButton* decline_;
    CommandButton* confirm_;
};

}  // namespace orvella::kit::session
