// The active window's content once signed in: the unlock form while locked, the admission wait
// while another device admits this one, the workspace while active, a failure page with restart
// and sign-out. The session's connection label shows while it is not online, where the window
// places it so that it displaces nothing (the menu bar's free corner).
//
// The workspace itself plugs in as an `ActiveContent`: the application hands a factory to the
// scene, and the view creates the content once, on the first active view model.
#pragma once

#include <QLabel>
#include <QStackedWidget>
#include <functional>

#include "app/core/view/authenticated/authenticated.hpp"
#include "app/desktop/OrvellaKit/Components/screen_frame.hpp"
#include "app/desktop/OrvellaKit/Components/text_input_editor.hpp"
#include "app/desktop/OrvellaKit/Components/waiting_layout.hpp"

namespace orvella::kit::session {

// The workspace part of the active window: opening, then the ready workspace.
class ActiveContent : public QWidget {
  public:
    using QWidget::QWidget;
    virtual void apply(const view::authenticated::active::ActiveViewModel& model) = 0;
};
using ActiveContentFactory = std::function<ActiveContent*(CoreUpdater&)>;

// Until the workspace frame exists: the opening message, then a plain "workspace.active.root".
ActiveContentFactory placeholder_active_content();

class LockedActivityView final : public ScreenFrame {
  public:
    explicit LockedActivityView(CoreUpdater& updater);
    void apply(const view::authenticated::locked::LockedActivityViewModel& model);

  private:
    TextInputEditor* passphrase_;
    ProseText* warning_;
    ProseText* status_;
    CommandButton* cancel_;
    CommandButton* retry_;
    CommandButton* submit_;
};

class FailedActivityView final : public ScreenFrame {
  public:
    explicit FailedActivityView(CoreUpdater& updater);
    void apply(const view::authenticated::failed::FailedActivityViewModel& model);

  private:
    ProseText* reason_;
    CommandButton* logout_;
    CommandButton* restart_;
};

class AuthenticatedView final : public QWidget {
  public:
    AuthenticatedView(CoreUpdater& updater, ActiveContentFactory active_content);
    void apply(const view::authenticated::AuthenticatedViewModel& model);
    // The session's connection label, for the window to place.
    QLabel& session_label() { return *session_label_; }

  private:
    void show_page(QWidget* page);

    CoreUpdater& updater_;
    ActiveContentFactory make_active_;
    QLabel* session_label_;
    QStackedWidget* pages_;
    LockedActivityView* locked_;
    // The wait for another device to admit this one, under the device symbol.
    WaitingLayout* activating_;
    FailedActivityView* failed_;
    ActiveContent* active_ = nullptr;
};

}  // namespace orvella::kit::session
