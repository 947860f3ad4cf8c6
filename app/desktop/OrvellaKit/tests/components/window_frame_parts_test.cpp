// The window frame's parts: tool buttons of the main window's toolbar follow its label style and
// the toolbar's menu changes it; a list's row buttons show the commands of the row under the
// pointer, else of the chosen row, else of the current row while the keyboard is in the list, and
// none on a row without any.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPixmap>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <QVBoxLayout>
#include <optional>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/view/authenticating/verify/screens.hpp"
#include "app/desktop/OrvellaKit/Components/row_hover_actions.hpp"
#include "app/desktop/OrvellaKit/Components/window_toolbar.hpp"
#include "app/desktop/OrvellaKit/Scene/toolbar_label_style_menu.hpp"

namespace orvella::kit {
namespace {

using capabilities::testing::run_until;
using forms::forms::text::content::ContentSource;

class WindowFrameParts : public ::testing::Test {
  protected:
    void SetUp() override { capabilities::testing::ensure_qt_application(); }

    static view::components::command::Command command() {
        return view::authenticating::verify::EnterEmailScreenViewModel::make(
                   "en", {"ada@example.com", ContentSource::User}, std::nullopt, true)
            .login;
    }

    std::vector<app::Event> sent;
    CoreUpdater front{[this](const app::Event& event) { sent.push_back(event); }};
};

TEST_F(WindowFrameParts, ToolbarButtonsFollowTheMainWindowsLabelStyleWhichItsMenuSets) {
    QMainWindow window;
    auto* row = new QWidget;
    auto* button = new QToolButton(row);
    button->setText("Add");
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    follow_window_label_style(*button);
    mark_toolbar_row(*row);
    window.setCentralWidget(row);
    window.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    window.show();
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << "shown, it follows";
    EXPECT_TRUE(in_toolbar_row(button, &window));
    EXPECT_FALSE(in_toolbar_row(&window, &window));

    auto menu = toolbar_label_style_menu(window);
    QStringList checked;
    for (auto* action : menu->actions()) {
        if (action->isChecked()) {
            checked << action->objectName();
        }
    }
    EXPECT_EQ(checked, QStringList{"app.toolbar.label-style.icon-and-text.menu.button"});
    menu->findChild<QAction*>("app.toolbar.label-style.text-only.menu.button")->trigger();
    EXPECT_EQ(window.toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextOnly);

    // Outside a main window a button keeps its own style.
    QWidget dialog;
    auto* own = new QToolButton(&dialog);
    own->setToolButtonStyle(Qt::ToolButtonIconOnly);
    follow_window_label_style(*own);
    dialog.show();
    EXPECT_EQ(own->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

// Picking another label style moves nothing under the toolbar: with an icon taller than its text
// or a text taller than its icon, the row keeps its height in every style.
TEST_F(WindowFrameParts, TheToolbarRowKeepsItsHeightInEveryLabelStyle) {
    for (const int icon : {8, 30}) {
        QMainWindow window;
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        auto* row = new QWidget;
        auto* button = new QToolButton(row);
        button->setText("Add Contact");
        QPixmap pixmap(icon, icon);
        pixmap.fill(Qt::darkBlue);
        button->setIcon(QIcon(pixmap));
        button->setIconSize({icon, icon});
        follow_window_label_style(*button);
        mark_toolbar_row(*row);
        auto* row_layout = new QHBoxLayout(row);
        row_layout->setContentsMargins(0, 0, 0, 0);
        row_layout->addWidget(button);
        auto* below = new QLineEdit;
        layout->addWidget(row);
        layout->addWidget(below);
        layout->addStretch();
        window.setCentralWidget(column);
        window.resize(400, 300);
        window.show();
        std::optional<int> top;
        for (const auto style : {Qt::ToolButtonTextBesideIcon, Qt::ToolButtonIconOnly,
                                 Qt::ToolButtonTextOnly, Qt::ToolButtonTextBesideIcon}) {
            window.setToolButtonStyle(style);
            QCoreApplication::processEvents();
            layout->activate();
            EXPECT_EQ(below->y(), top.value_or(below->y()))
                << "icon " << icon << ", style " << style;
            top = below->y();
        }
    }
}

TEST_F(WindowFrameParts, RowButtonsShowTheCommandsOfTheRowUnderThePointerElseOfTheCurrentRow) {
    QStringListModel rows({"both", "none", "one"});
    QListView list;
    list.setModel(&rows);
    RowHoverActions actions(list, front, [](int row) {
        const auto name = QStringLiteral("row.%1.").arg(row);
        std::vector<RowAction> shown;
        if (row != 1) {
            shown.push_back({name + "edit", command()});
        }
        if (row == 0) {
            shown.push_back({name + "delete", command(), true});
        }
        return shown;
    });
    list.resize(300, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const auto shown = [&list](const QString& name) {
        auto* button = list.findChild<QWidget*>(name);
        return button != nullptr && button->isVisible();
    };

    list.setCurrentIndex(rows.index(2));
    EXPECT_TRUE(shown("row.2.edit")) << "the current row's";

    QTest::mouseMove(list.viewport(), list.visualRect(rows.index(0)).center());
    EXPECT_TRUE(run_until([&] { return shown("row.0.edit") && shown("row.0.delete"); }))
        << "the hovered row's, in order";
    EXPECT_FALSE(shown("row.2.edit"));
    const auto row = list.visualRect(rows.index(0));
    EXPECT_EQ(actions.geometry().top(), row.top());
    EXPECT_EQ(actions.geometry().right(), row.right()) << "at the row's trailing end";
    QTest::mouseClick(list.findChild<QWidget*>("row.0.delete"), Qt::LeftButton);
    EXPECT_EQ(sent.size(), 1U) << "a click sends the command";

    QTest::mouseMove(list.viewport(), list.visualRect(rows.index(1)).center());
    EXPECT_TRUE(run_until([&] { return !actions.isVisible(); })) << "a row without commands";
}

// Rows as wide as the list they are laid out in, all of one size, as the task list's.
class FullWidthRows final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), 30};
    }
};

// A list of rows of one size keeps them as wide as it was when it laid them out (as before its
// window settles) but draws them no wider than itself: the buttons end at the drawn row, not beyond
// the viewport out of sight.
TEST_F(WindowFrameParts, RowButtonsStayInsideAListNarrowedAfterItsRowsWereLaidOut) {
    QStringListModel rows({"first"});
    QListView list;
    list.setModel(&rows);
    list.setItemDelegate(new FullWidthRows(&list));
    list.setUniformItemSizes(true);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RowHoverActions actions(list, front, [](int) {
        return std::vector<RowAction>{{QStringLiteral("row.edit"), command()}};
    });
    list.resize(600, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.resize(300, 200);
    list.setCurrentIndex(rows.index(0));
    list.setFocus();
    ASSERT_TRUE(run_until([&] { return actions.isVisible(); }));
    EXPECT_EQ(actions.geometry().right(), list.viewport()->rect().right());
    EXPECT_FALSE(list.findChild<QWidget*>("row.edit")->visibleRegion().isEmpty());
}

// A current row that nobody chose and the keyboard has left is no row the person works on: its
// buttons would cover its text with nothing pointing at it.
TEST_F(WindowFrameParts, AnUnchosenCurrentRowShowsItsButtonsOnlyWhileTheKeyboardIsInTheList) {
    QStringListModel rows({"first", "second"});
    QWidget window;
    auto* field = new QLineEdit;
    auto* list = new QListView;
    auto* column = new QVBoxLayout(&window);
    column->addWidget(field);
    column->addWidget(list);
    list->setModel(&rows);
    RowHoverActions actions(*list, front, [](int row) {
        return std::vector<RowAction>{{QStringLiteral("row.%1.edit").arg(row), command()}};
    });
    window.resize(300, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    list->selectionModel()->setCurrentIndex(rows.index(1), QItemSelectionModel::NoUpdate);
    const auto shown = [list] {
        auto* button = list->findChild<QWidget*>("row.1.edit");
        return button != nullptr && button->isVisible();
    };
    EXPECT_TRUE(run_until([&] { return !actions.isVisible(); })) << "the keyboard is elsewhere";

    list->setFocus();
    EXPECT_TRUE(run_until(shown)) << "the keyboard's row";
    list->findChild<QWidget*>("row.1.edit")->setFocus();
    EXPECT_TRUE(run_until(shown)) << "tabbing onto a button keeps it";

    field->setFocus();
    EXPECT_TRUE(run_until([&] { return !actions.isVisible(); }));
}

}  // namespace
}  // namespace orvella::kit
