/*
 * Keeps the menu bar in step with the view model. The constructor builds five lasting menus and
 * the Quit action; each apply refills the menus that have commands, collects the titles to show in
 * order, and changes the bar only when that list differs from what it holds. Since the menus
 * outlive each update, a title can leave the bar and come back as the same action.
 */
#include "app/desktop/OrvellaKit/Menus/menu_bar_commands.hpp"

#include <QApplication>
#include <QDesktopServices>
#include <utility>

#include "app/desktop/OrvellaKit/Menus/menu_entries.hpp"
#include "app/desktop/OrvellaKit/Menus/task_menu_entries.hpp"

namespace orvella::kit::menus {

namespace {

// An empty opener falls back to the desktop's handler for the link, so the menus always receive
// one they can call.
UrlOpener browser_or(UrlOpener opener) {
    if (opener) {
        return opener;
    }
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

}  // namespace

// The opener is copied for each menu; moving it into the first would leave the later ones without
// it.
MenuBarCommands::MenuBarCommands(QMenuBar& bar, CoreUpdater& updater, UrlOpener opener)
    : bar_(bar),
      application_(updater, browser_or(opener), &bar),
      screen_(updater, browser_or(opener), &bar),
      task_(updater, browser_or(opener), &bar),
      navigation_(updater, browser_or(opener), &bar),
      help_(updater, browser_or(opener), &bar),
      quit_(new QAction(&application_.menu())) {
    application_.menu().setObjectName(QStringLiteral("app.application.menu"));
    screen_.menu().setObjectName(QStringLiteral("app.screen.menu"));
    task_.menu().setObjectName(QStringLiteral("app.task.menu"));
    navigation_.menu().setObjectName(QStringLiteral("app.navigation.menu"));
    help_.menu().setObjectName(QStringLiteral("app.help.menu"));
    quit_->setObjectName(QStringLiteral("app.quit.menu.button"));
    // This label serves until a model brings one that is not empty.
    quit_->setText(QStringLiteral("Quit"));
    quit_->setShortcut(QKeySequence::Quit);
    quit_->setMenuRole(QAction::QuitRole);
    QObject::connect(quit_, &QAction::triggered, qApp, &QApplication::quit);
}

void MenuBarCommands::apply(const view::ViewModel& model) {
    const auto& commands = model.commands;
    const auto quit = QString::fromStdString(commands.quit_label);
    if (!quit.isEmpty() && quit_->text() != quit) {
        quit_->setText(quit);
    }
    auto application = commands.application ? application_entries(*commands.application)
                                            : std::vector<MenuEntry>{};
    // Quit stays last; the group ends with its own separator.
    application_.apply(QString::fromStdString(model.title), application, {quit_});
    QList<QAction*> shown{application_.menu().menuAction()};
    // The view menu is optional and, when set, stands between the application and screen menus.
    if (view_ != nullptr) {
        shown.append(view_->menuAction());
    }
    // The check for a disabled title below reads the bar as the previous apply left it, so a
    // screen menu that was not shown before is not added.
    auto* screen = screen_.menu().menuAction();
    if (commands.screen) {
        screen_.apply(screen_title(*commands.screen), screen_entries(*commands.screen));
        screen->setEnabled(true);
        shown.append(screen);
    } else if (bar_.actions().contains(screen) && commands.navigation &&
               !commands.navigation->tasks.enabled) {
        // A workflow is open (it disables navigation) and takes the screen's commands away for
        // its while: the menu's title stays, disabled, so the menus after it keep their places.
        screen->setEnabled(false);
        shown.append(screen);
    }
    if (commands.task) {
        task_.apply(QString::fromStdString(commands.task->title), task_entries(*commands.task));
        shown.append(task_.menu().menuAction());
    }
    if (commands.navigation) {
        navigation_.apply(QString::fromStdString(commands.navigation->title),
                          navigation_entries(*commands.navigation));
        shown.append(navigation_.menu().menuAction());
    }
    help_.apply(QString::fromStdString(commands.help.title), help_entries(commands.help));
    shown.append(help_.menu().menuAction());
    // The comparison covers both the actions and their order. An unchanged list leaves the bar
    // alone, even when the entries inside the menus were refilled.
    if (bar_.actions() != shown) {
        // QMenuBar returns its actions as a list by value, so removing them does not disturb this
        // loop. Removal does not delete them either, which lets the same actions be added again.
        for (QAction* action : bar_.actions()) {
            bar_.removeAction(action);
        }
        bar_.addActions(shown);
    }
}

}  // namespace orvella::kit::menus
