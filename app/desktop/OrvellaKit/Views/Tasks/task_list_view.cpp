/*
 * Shows the tasks as a scrolling, selectable list and sends what the user does there to the core
 * as commands and events. TaskListView hands each new set of models to its controls and to
 * TaskList, then shows either the list or a message in its place. TaskList applies the sections to
 * its row model, keeps the scroll position and shows the core's selection. Its applying_ flag
 * marks changes that come from the core, so they send no open command and ask for no page. A
 * further page is asked for as the end nears, once for each pagination value.
 */
#include "app/desktop/OrvellaKit/Views/Tasks/task_list_view.hpp"

#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/list_selection.hpp"
#include "app/desktop/OrvellaKit/Components/row_hover_actions.hpp"
#include "app/desktop/OrvellaKit/Components/window_toolbar.hpp"
#include "app/desktop/OrvellaKit/Menus/task_menu_entries.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/task_paging.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/task_row_delegate.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_events.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::tasks {

namespace {

namespace ids = identifiers::tasks;

// The row menu of a journal task, kept alive with the menu it fills.
class RowMenu final : public QMenu {
  public:
    // The section is made with this menu as its last argument, which works because the QMenu base
    // is complete before members are built.
    RowMenu(CoreUpdater& updater, QWidget* parent) : QMenu(parent), section_(updater, {}, this) {}
    menus::MenuSection& section() { return section_; }

  private:
    menus::MenuSection section_;
};

// A journal row's swipe actions: edit, then delete (which asks nothing of its own).
std::vector<RowAction> journal_swipe_actions(const TaskListRow& row) {
    // Null for a header, an empty state and a task that is no journal, which all end with no
    // actions.
    const auto* task = row.task ? journal_summary(*row.task) : nullptr;
    std::vector<RowAction> actions;
    if (task == nullptr) {
        return actions;
    }
    const auto identifier = [task](std::string_view suffix) {
        return QString::fromStdString(ids::task_row_command(task->id, suffix));
    };
    if (task->edit) {
        actions.push_back({identifier("edit.swipe"), *task->edit});
    }
    if (task->delete_command) {
        actions.push_back({identifier("delete.swipe"), task->delete_command->command, true});
    }
    return actions;
}

}  // namespace

// The list is its own model's view: the model is a member, and the delegate and the hover actions
// read rows through it.
TaskList::TaskList(CoreUpdater& updater, QWidget* parent)
    : QListView(parent), updater_(updater), model_(this) {
    setObjectName(qid(ids::task_list));
    setModel(&model_);
    auto* rows = new TaskRowDelegate(model_, this);
    setItemDelegate(rows);
    // Qt may then measure one row and use its size for the others, so the delegate must give
    // headers, messages and tasks the same height.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // restore() adds a pixel distance to the scroll bar's value, which is right only while the bar
    // counts pixels rather than rows.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { request_page(); });
    // The row is looked up at each call, so the actions follow the model's present content.
    rows->leave_room_for(*new RowHoverActions(
        *this, updater, [this](int row) { return journal_swipe_actions(model_.row(row)); }));
}

// The row at the viewport's top edge, by key since its index may shift, and its offset there. The
// offset is negative when the row is partly scrolled out, such as -10.
std::optional<TaskList::Anchor> TaskList::top_anchor() const {
    const auto index = indexAt(QPoint(1, 1));
    if (!index.isValid()) {
        return std::nullopt;
    }
    return Anchor{model_.key(index.row()), visualRect(index).top()};
}

// Scrolls so that the anchored row is back at its old offset. With an offset of -10 and two
// 40-pixel rows inserted above, the row now starts at 70, so the bar moves by 80. When the row is
// gone, the position is left as it is.
void TaskList::restore(const Anchor& anchor) {
    const int row = model_.row_of_key(anchor.key);
    if (row < 0) {
        return;
    }
    // The model has just changed; the pending layout must run before positions are read and before
    // the bar's range can take the new value.
    executeDelayedItemsLayout();
    const int moved = visualRect(model_.index(row)).top() - anchor.top;
    if (moved != 0) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + moved);
    }
}

// The anchor is taken before the model changes and restored after it. The selection is shown in
// between, so any scrolling that causes is undone as well.
void TaskList::apply(const SummariesModel& summaries, const std::optional<std::string>& selected) {
    applying_ = true;
    const auto anchor = top_anchor();
    model_.apply(summaries.sections);
    // Compared before selected_ is overwritten; the first call counts as a change.
    const bool selection_changed = !applied_ || selected != selected_;
    selected_ = selected;
    show_selection();
    if (anchor) {
        restore(*anchor);
    }
    // Comes after the restore, so a new selection is brought into view, while an unchanged one
    // leaves the user's scroll position alone.
    if (selection_changed) {
        scroll_to_selection();
    }
    applied_ = true;
    applying_ = false;
    // Applying the same pagination again keeps the request marked as made, so a repeated render
    // doesn't ask for the page twice.
    if (summaries.pagination != pagination_) {
        pagination_ = summaries.pagination;
        page_requested_ = false;
    }
    next_page_ = next_task_page_event(summaries);
    // Must follow the reset of applying_, which would block it. It also serves a list too short to
    // scroll, where no scroll signal would come.
    request_page();
}

// Asks for the next page when there is one, it hasn't been asked for yet and the list is visible.
void TaskList::request_page() {
    if (!next_page_ || page_requested_ || applying_ || !isVisible()) {
        return;
    }
    executeDelayedItemsLayout();
    const auto* bar = verticalScrollBar();
    // Near the end: less than a screen of rows left below the view.
    if (bar->maximum() - bar->value() > viewport()->height()) {
        return;
    }
    // Set before the event goes out, so a call arriving here while it is handled doesn't send it
    // again.
    page_requested_ = true;
    updater_(*next_page_);
}

// Passes -1 when nothing is selected or the selected task isn't listed.
void TaskList::show_selection() {
    select_only_row(*this, selected_ ? model_.first_row_of(*selected_) : -1);
}

void TaskList::scroll_to_selection() {
    const int row = selected_ ? model_.first_row_of(*selected_) : -1;
    if (row >= 0) {
        scrollTo(model_.index(row), QAbstractItemView::EnsureVisible);
    }
}

// A hidden list asks for no page, so a request held back until now is made here.
void TaskList::showEvent(QShowEvent* event) {
    QListView::showEvent(event);
    scroll_to_selection();
    request_page();
}

// Turns a selection made by the user into an open command. Changes made while applying, and those
// that only deselect, send nothing.
void TaskList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QListView::selectionChanged(selected, deselected);
    if (applying_ || selected.indexes().isEmpty()) {
        return;
    }
    const auto& row = model_.row(selected.indexes().front().row());
    bool sent = false;
    if (row.task) {
        const auto& id = task_identifier(*row.task);
        // The core already has this task selected, so opening it again is spared.
        if (selected_ && *selected_ == id) {
            return;
        }
        // The first row listing the task decides, also for a task listed twice.
        const int first = model_.first_row_of(id);
        sent = send_command(updater_, task_open(*model_.row(first).task));
    }
    if (!sent) {
        // Nothing was asked: the core's selection stays shown.
        applying_ = true;
        // This enters selectionChanged again; applying_ ends that inner call early, where it would
        // otherwise be taken for the user's choice.
        show_selection();
        applying_ = false;
    }
}

// Null for a row out of range, a row without a journal task, or a task with no entries. The caller
// owns the menu.
std::unique_ptr<QMenu> TaskList::context_menu(int row) {
    const auto* task = row >= 0 && row < model_.rowCount() && model_.row(row).task
                           ? journal_summary(*model_.row(row).task)
                           : nullptr;
    if (task == nullptr) {
        return nullptr;
    }
    const auto entries = menus::journal_task_entries(*task, std::nullopt, std::nullopt, {task->id});
    if (entries.empty()) {
        return nullptr;
    }
    auto menu = std::make_unique<RowMenu>(updater_, this);
    menu->section().apply({}, entries);
    // QMenu doesn't take ownership of added actions. They belong to the section, which is why the
    // section lives inside the menu.
    menu->addActions(menu->section().menu().actions());
    return menu;
}

void TaskList::contextMenuEvent(QContextMenuEvent* event) {
    const auto index = indexAt(event->pos());
    // A click below the last row gives -1 and so no menu. exec returns once the menu closes, so
    // the menu outlives its use.
    if (auto menu = context_menu(index.isValid() ? index.row() : -1)) {
        menu->exec(event->globalPos());
    }
}

// Points into the model's row, so it must not be kept across an apply.
const JournalSummaryModel* TaskList::current_journal() const {
    const auto index = currentIndex();
    if (!index.isValid() || !model_.row(index.row()).task) {
        return nullptr;
    }
    return journal_summary(*model_.row(index.row()).task);
}

void TaskList::keyPressEvent(QKeyEvent* event) {
    // The swipe actions of the selected journal row: Delete, and Ctrl+E to edit.
    if (const auto* task = current_journal()) {
        // Modifiers aren't looked at here, whereas editing needs Ctrl alone. A task lacking the
        // command leaves the key to QListView.
        const bool remove = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
        const bool edit = event->key() == Qt::Key_E && event->modifiers() == Qt::ControlModifier;
        if (remove && task->delete_command) {
            send_command(updater_, task->delete_command->command);
            event->accept();
            return;
        }
        if (edit && task->edit) {
            send_command(updater_, *task->edit);
            event->accept();
            return;
        }
    }
    QListView::keyPressEvent(event);
}

// The controls are made without a parent; the stack and the layouts adopt them below.
TaskListView::TaskListView(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      sort_(new ToolbarCommandButton(updater, qid(ids::task_sort))),
      filter_(new TasksFilterControl(updater)),
      search_(new TextInputEditor(updater, qid(ids::search_input),
                                  [](forms::forms::text::content::TextContent content) {
                                      return search_event(std::move(content.value));
                                  })),
      clear_search_(new QToolButton),
      summary_(new QLabel),
      results_(new QStackedWidget),
      list_(new TaskList(updater)),
      empty_(new QLabel) {
    search_->hide_caption();
    clear_search_->setObjectName(qid(ids::clear_search_button));
    clear_search_->setAutoRaise(true);
    clear_search_->setIcon(QIcon::fromTheme(QStringLiteral("edit-clear")));
    // Shown by the button when the icon theme has no such icon.
    clear_search_->setText(QStringLiteral("\u2715"));
    clear_search_->setFocusPolicy(Qt::StrongFocus);
    // Reads the stored command at the click, so the one last applied is sent.
    connect(clear_search_, &QToolButton::clicked, this, [this] {
        if (clear_search_command_) {
            send_command(updater_, *clear_search_command_);
        }
    });
    summary_->setObjectName(qid(ids::task_filter_summary));
    style::show_secondary(*summary_);
    summary_->setWordWrap(false);
    summary_->setContentsMargins(style::spacing::form, style::spacing::label, style::spacing::form,
                                 style::spacing::label);
    // Shares the list's identifier, as it stands in the list's place in the stack.
    empty_->setObjectName(qid(ids::task_list));
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    empty_->setForegroundRole(QPalette::PlaceholderText);
    results_->addWidget(list_);
    results_->addWidget(empty_);

    // The screen's part of the window's toolbar.
    auto* toolbar_row = new QWidget;
    mark_toolbar_row(*toolbar_row);
    auto* toolbar = new QHBoxLayout(toolbar_row);
    toolbar->setContentsMargins(style::spacing::label, style::spacing::tight, style::spacing::label,
                                0);
    toolbar->addStretch();
    sort_->setAutoRaise(true);
    follow_window_label_style(*sort_);
    follow_window_label_style(*filter_);
    toolbar->addWidget(sort_);
    toolbar->addWidget(filter_);
    auto* search = new QHBoxLayout;
    search->setContentsMargins(style::spacing::form, style::spacing::label, style::spacing::form,
                               0);
    search->setSpacing(style::spacing::label);
    search->addWidget(search_, 1);
    search->addWidget(clear_search_);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar_row);
    layout->addLayout(search);
    layout->addWidget(summary_);
    layout->addWidget(line);
    layout->addWidget(results_, 1);
    // Search, then the list, then the toolbar's buttons.
    setTabOrder(search_, clear_search_);
    // Each call places its second widget after its first, so the pairs must be set in chain order.
    setTabOrder(clear_search_, list_);
    setTabOrder(list_, sort_);
    setTabOrder(sort_, filter_);
}

// Texts are set only when they differ, and the clear button exists for the user only while the
// core offers its command.
void TaskListView::apply(const FilterControlModel& filters, const SortControlModel& sort,
                         const SummariesModel& tasks, const std::optional<std::string>& selected,
                         const std::string& empty_message) {
    search_->apply(filters.search);
    clear_search_command_ = filters.clear_search;
    clear_search_->setVisible(filters.clear_search.has_value());
    if (filters.clear_search) {
        const auto label = QString::fromStdString(filters.clear_search->label);
        if (clear_search_->accessibleName() != label) {
            clear_search_->setAccessibleName(label);
            clear_search_->setToolTip(label);
        }
        clear_search_->setEnabled(filters.clear_search->enabled);
    }
    const auto summary = QString::fromStdString(filters.summary);
    if (summary_->text() != summary) {
        summary_->setText(summary);
        summary_->setAccessibleName(summary);
    }
    sort_->apply(sort.reverse);
    filter_->apply(filters);
    // Applied even when the message will be shown, so the list's rows and selection are current
    // once it appears.
    list_->apply(tasks, selected);
    const auto message = QString::fromStdString(empty_message);
    if (empty_->text() != message) {
        empty_->setText(message);
        empty_->setAccessibleName(message);
    }
    // The cast gives both branches one type, as the two pointers differ.
    QWidget* shown = summaries_empty(tasks) ? static_cast<QWidget*>(empty_) : list_;
    if (results_->currentWidget() != shown) {
        results_->setCurrentWidget(shown);
    }
}

}  // namespace orvella::kit::tasks
