#include "app/desktop/OrvellaKit/Scene/app_scene.hpp"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <chrono>

#include "app/desktop/OrvellaKit/Components/window_toolbar.hpp"
#include "app/desktop/OrvellaKit/Scene/toolbar_label_style.hpp"
#include "app/desktop/OrvellaKit/Scene/toolbar_label_style_menu.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit {
namespace {

void apply_title(QWidget& window, const view::ViewModel& model) {
    const auto title = QString::fromStdString(model.title);
    if (window.windowTitle() != title) {
        window.setWindowTitle(title);
    }
}

// How long the start-up may take before its wait shows: most starts are over by then. A screen
// that is ready shows at once.
constexpr std::chrono::milliseconds start_up_grace{200};

void centre(QWidget& window) {
    if (const auto* screen = QApplication::primaryScreen()) {
        auto frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

}  // namespace

AuthenticatingWindow::AuthenticatingWindow(CoreUpdater& updater)
    : QWidget(nullptr, Qt::Dialog),
      view_(new session::AuthenticatingWindowView(updater)),
      bar_(new QMenuBar(this)),
      menus_(*bar_, updater) {
    setObjectName(QStringLiteral("authenticating"));
    bar_->setObjectName(QStringLiteral("authenticating.menubar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar_);
    layout->addWidget(view_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Closing it is quitting while it is the only window, as on any Linux desktop; Ctrl+Q is the
    // menu's Quit.
    adjustSize();
    centre(*this);
}

void AuthenticatingWindow::apply(const view::ViewModel& model) {
    apply_title(*this, model);
    menus_.apply(model);
    const auto window_model = session::authenticating_window_view_model(model.stage);
    view_->setVisible(window_model.has_value());
    if (window_model) {
        view_->apply(*window_model);
    }
}

ActiveWindow::ActiveWindow(CoreUpdater& updater, session::ActiveContentFactory active_content)
    : content_(new QStackedWidget),
      empty_(new QWidget),
      loading_(new WaitingLayout(QStringLiteral("app.loading"))),
      view_(new session::AuthenticatedView(updater, std::move(active_content))),
      menus_(*menuBar(), updater),
      view_menu_(*this) {
    setObjectName(QStringLiteral("active"));
    menus_.add_view_menu(view_menu_.menu());
    content_->addWidget(empty_);
    content_->addWidget(loading_);
    content_->addWidget(view_);
    setCentralWidget(content_);
    menuBar()->setObjectName(QStringLiteral("active.menubar"));
    // "Reconnecting…" and "Offline" come and go: in the menu bar's free corner they push nothing
    // down.
    menuBar()->setCornerWidget(&view_->session_label(), Qt::TopRightCorner);
    // The toolbar's label style the user picks persists across launches.
    setToolButtonStyle(tool_button_style(read_toolbar_label_style(QSettings())));
    connect(this, &QMainWindow::toolButtonStyleChanged, this, [](Qt::ToolButtonStyle style) {
        QSettings settings;
        write_toolbar_label_style(settings, stored_toolbar_label_style(style));
    });
    const auto* screen = QApplication::primaryScreen();
    resize(screen != nullptr ? active_window_first_size(screen->availableGeometry().size())
                             : QSize(style::active_width, style::active_height));
    centre(*this);
}

void ActiveWindow::apply(const view::ViewModel& model) {
    apply_title(*this, model);
    menus_.apply(model);
    const auto* signed_in = orvella::get_if<view::Stage::Authenticated>(&model.stage.value);
    if (signed_in == nullptr) {
        // The connection label belongs to the session.
        view_->session_label().hide();
    }
    if (signed_in != nullptr) {
        view_->apply(*signed_in->session);
        content_->setCurrentWidget(view_);
    } else if (const auto* loading = orvella::get_if<view::Stage::Loading>(&model.stage.value)) {
        loading_->apply(loading->message);
        content_->setCurrentWidget(loading_);
    } else if (content_->currentWidget() != loading_) {
        // The start-up's wait stays on show until the window knows what follows it.
        content_->setCurrentWidget(empty_);
    }
    view_menu_.refresh();
}

void ActiveWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (in_toolbar_row(childAt(event->pos()), this)) {
        toolbar_label_style_menu(*this)->exec(event->globalPos());
        return;
    }
    QMainWindow::contextMenuEvent(event);
}

AppScene::AppScene(CoreUpdater& updater, session::ActiveContentFactory active_content)
    : authenticating_(updater), active_(updater, std::move(active_content)), manager_([this] {
          return std::vector<QWidget*>{&authenticating_, &active_};
      }) {
    start_up_grace_.setSingleShot(true);
    start_up_grace_.setInterval(start_up_grace);
    QObject::connect(&start_up_grace_, &QTimer::timeout, &active_, [this] { show_first_window(); });
}

void AppScene::apply(const view::ViewModel& model) {
    authenticating_.apply(model);
    active_.apply(model);
    using view::scene::SceneViewModel;
    const auto old_scene = scene_.value_or(model.scene);
    scene_ = model.scene;
    loading_stage_ = model.scene == SceneViewModel::Initializing &&
                     orvella::holds_alternative<view::Stage::Loading>(model.stage.value);
    const bool ready =
        model.scene == SceneViewModel::Active || session::awaits_the_person(model.stage);
    if (!shown_) {
        if (ready) {
            show_first_window();
        } else if (!start_up_grace_.isActive()) {
            start_up_grace_.start();
        }
        return;
    }
    if (waiting_in_active_) {
        // The main window shows the start-up's wait: it stays for the workspace, and gives way
        // to the sign-in window for anything else that lasts (a warm sign-in passes within a
        // moment on its way to the workspace).
        if (model.scene == SceneViewModel::Active) {
            waiting_in_active_ = false;
            start_up_grace_.stop();
        } else if (ready) {
            show_first_window();
        } else if (!loading_stage_ && !start_up_grace_.isActive()) {
            start_up_grace_.start();
        }
        return;
    }
    if (old_scene != model.scene) {
        manager_.handle_scene_change(old_scene, model.scene);
    }
}

void AppScene::show_first_window() {
    start_up_grace_.stop();
    if (waiting_in_active_) {
        if (!loading_stage_) {
            waiting_in_active_ = false;
            manager_.handle_scene_change(*scene_, *scene_);
        }
        return;
    }
    shown_ = true;
    if (loading_stage_) {
        waiting_in_active_ = true;
        manager_.handle_change({WindowId::Active, WindowChangeKind::Open});
        return;
    }
    manager_.handle_scene_change(*scene_, *scene_);
}

}  // namespace orvella::kit
