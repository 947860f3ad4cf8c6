// The sign-in window's content: a loading or failure message, the sign-in, registration and
// recovery stages, or the message shown while another device admits this one. One page per case,
// kept while the window lives, so a field keeps its text and caret when its screen comes back.
#pragma once

#include <QStackedWidget>
#include <optional>
#include <string>

#include "app/core/view/authenticating/activity.hpp"
#include "app/core/view/stage.hpp"
#include "app/desktop/OrvellaKit/Components/waiting_layout.hpp"
#include "app/desktop/OrvellaKit/Views/Session/recovery_views.hpp"
#include "app/desktop/OrvellaKit/Views/Session/sign_in_screens.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::kit::session {

struct AuthenticatingWindowViewModel {
    struct Loading {
        std::string message;
        friend bool operator==(const Loading&, const Loading&) = default;
    };
    struct Authenticating {
        const view::authenticating::AuthenticatingActivityViewModel* activity;
        friend bool operator==(const Authenticating&, const Authenticating&) = default;
    };
    struct Activating {
        std::string title;
        std::string message;
        friend bool operator==(const Activating&, const Activating&) = default;
    };
    struct Failed {
        std::string message;
        std::optional<view::components::command::Command> retry = std::nullopt;
        std::optional<view::components::command::Command> sign_in_again = std::nullopt;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    Variant<Loading, Authenticating, Activating, Failed> value;
};

// What the sign-in window shows of the root stage; nothing for a signed-in session that is not
// being admitted. The activity is borrowed from `stage`.
std::optional<AuthenticatingWindowViewModel> authenticating_window_view_model(
    const view::Stage& stage);

// Whether the stage shows a screen the person acts on (an entry, a key to keep, a failure with its
// ways on) rather than a wait that may pass within a moment.
bool awaits_the_person(const view::Stage& stage);

// Gives keyboard focus to the page's first text field, else its enabled default button, else its
// first enabled button.
void focus_first_field(QWidget& page);

class AuthenticatingWindowView final : public QStackedWidget {
  public:
    explicit AuthenticatingWindowView(CoreUpdater& updater);
    void apply(const AuthenticatingWindowViewModel& model);

  private:
    void apply_activity(const view::authenticating::AuthenticatingActivityViewModel& activity);
    // Shows the page, focusing its first field when it was not already shown.
    void show_page(QWidget* page);
    // The waiting frame: the activity's heading and subtext over a busy message.
    void show_waiting(const std::optional<std::string>& heading,
                      const std::optional<std::string>& subtext, const std::string& message);
    void show_failure(const std::optional<std::string>& heading,
                      const std::optional<std::string>& subtext, const std::string& message);
    // The failure page's ways on: a button without its command is hidden, so that none is left
    // over from another failure.
    void apply_failure_actions(
        const std::optional<view::components::command::Command>& retry,
        const std::optional<view::components::command::Command>& sign_in_again);

    CoreUpdater& updater_;
    ScreenFrame* waiting_;
    WaitingLayout* waiting_message_;
    // The wait for another device to admit this one, under the device symbol.
    WaitingLayout* admission_;
    ScreenFrame* failure_;
    ProseText* failure_message_;
    CommandButton* failure_sign_in_again_;
    CommandButton* failure_retry_;
    EnterEmailScreenView* email_ = nullptr;
    VerifyCodeScreenView* code_ = nullptr;
    EnterNameScreenView* name_ = nullptr;
    RecoveryKeyScreenView* recovery_key_ = nullptr;
    RecoveryWorkflowView* recovery_ = nullptr;
};

}  // namespace orvella::kit::session
