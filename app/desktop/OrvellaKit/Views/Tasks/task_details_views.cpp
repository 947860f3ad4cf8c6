/*
 * Builds the details pane as nested stacks: a message page or a details page, and within the
 * latter a schedule view or a journal view, each made when first needed and then kept. Control
 * enters at the section's apply(), which picks the page, passes the model down, names the shown
 * entity for automation and resets the scroll position when the task changes. Each view updates
 * its existing widgets in place; only the schedule form is rebuilt, since its callbacks hold a
 * task id. Forms are applied before the command buttons, because the buttons show what the form
 * reports as missing.
 */
#include "app/desktop/OrvellaKit/Views/Tasks/task_details_views.hpp"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/window_toolbar.hpp"
#include "app/desktop/OrvellaKit/Menus/task_menu_entries.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_events.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::tasks {

namespace {

using view::components::form::FormFieldId;
namespace ids = identifiers::tasks;

// Made without a parent; the layout it is added to gives it one, and with it an owner.
QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A scrolling column of the pane's content, its scroll bar shown.
QScrollArea* scrolling(QWidget* content, const QString& identifier = {}) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(identifier);
    // The content follows the viewport's width, so with no horizontal scroll bar long text has to
    // wrap or shorten.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The trailing dates keep clear of the scroll bar.
    content->setContentsMargins(0, 0, style::spacing::label, 0);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    // This has to come after setWidget(), which turns background filling on for the widget it is
    // given; set earlier, it would be undone.
    content->setAutoFillBackground(false);
    return scroll;
}

// Shows the pane's content from its top.
void start_at_top(QWidget& pane) {
    // Only a direct child counts, which the page's scroll area is once the page's layout has taken
    // it in. A scroll area deeper inside the content keeps its position, and a pane without one is
    // left alone.
    if (auto* scroll = pane.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)) {
        scroll->verticalScrollBar()->setValue(0);
    }
}

// A box named for assistive technology and tests, holding one widget.
QWidget* named_box(QWidget* inner) {
    // The box starts without a name. The apply() methods rename it as the task or entry changes,
    // while the widget inside stays the same.
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inner);
    return box;
}

void rename(QWidget& widget, const QString& name) {
    if (widget.objectName() != name) {
        widget.setObjectName(name);
    }
}

// A completed journal task shows its entry, when it kept one; an open one its task, by the task's
// identifier rather than its summary's.
std::optional<ShownEntity> journal_entity(const JournalSummaryModel& task) {
    if (!task.completed) {
        return ShownEntity{std::string(entity_type::task), task.task_id};
    }
    if (!task.entry) {
        // A completed task that kept no entry has nothing to point at, so the annotation is
        // cleared rather than left on the task.
        return std::nullopt;
    }
    return ShownEntity{std::string(entity_type::entry), task.entry->id};
}

// Handed to the form as its identifier option, which turns a field into the name automation finds
// it by.
QString schedule_field_identifier(FormFieldId field) {
    switch (field) {
        case FormFieldId::ActionName:
            return qid(ids::schedule_action_title_input);
        case FormFieldId::ActionDate:
            return qid(ids::schedule_action_date_picker);
        case FormFieldId::ActionOwner:
            return qid(ids::schedule_action_owner_choice);
        default:
            // The target, kind and recurrence choices share the kind choice's identifier.
            return qid(ids::schedule_action_kind_choice);
    }
}

}  // namespace

ScheduleTaskDetailsView::ScheduleTaskDetailsView(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      header_(new TaskHeaderView(updater)),
      instruction_(new TaskInstructionView),
      form_box_(new QWidget),
      bar_(new DetailActionBar),
      defer_(new TaskDateCommandView(updater, DatePickerPresentation::ActionMenu)),
      create_(new CommandButton(updater, qid(ids::schedule_complete_button))),
      updater_(updater) {
    // Set in the body and not in the initializer list: header_box_ is declared before header_, so
    // there it would be built from a pointer not yet set.
    header_box_ = named_box(header_);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(style::spacing::form);
    column->addWidget(header_box_);
    column->addWidget(divider());
    column->addWidget(instruction_);
    // The box gets its layout now and stays empty until apply() meets the first model with a form.
    new QVBoxLayout(form_box_);
    form_box_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(form_box_);
    column->addStretch();
    create_->setDefault(true);
    create_->setMinimumHeight(32);
    create_->on_refused_press([this] {
        // The form is made only when a model brings one, so a refused press can come while there
        // is none.
        if (form_ != nullptr) {
            form_->reveal_missing();
        }
    });
    bar_->add(defer_);
    bar_->add(create_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::spacing::form);
    // The stretch gives all spare height to the scrolling part, which keeps the bar at the bottom
    // edge.
    layout->addWidget(scrolling(content), 1);
    layout->addWidget(bar_);
}

void ScheduleTaskDetailsView::apply(const ScheduleDetailsModel& model) {
    rename(*header_box_, qid(ids::detail_task(model.task.id)));
    header_->apply(model.header);
    instruction_->setVisible(model.instruction.has_value());
    if (model.instruction) {
        instruction_->apply(*model.instruction);
    }
    form_box_->setVisible(model.form.has_value());
    if (model.form) {
        // The form's callbacks carry the id of the task they were made for, so another task needs
        // a new form; otherwise its edits would go to the earlier task. The same task keeps its
        // form across updates.
        if (form_ == nullptr || form_task_ != model.task.id) {
            delete form_;
            FormOptions options;
            options.identifier = schedule_field_identifier;
            // The id is captured by value because the callbacks live as long as the form, well
            // past this call's model.
            options.text_edit = [task = model.task.id](
                                    FormFieldId, forms::forms::text::content::TextContent content) {
                return schedule_task_title_event(task, std::move(content.value));
            };
            options.date_edit = [task = model.task.id](FormFieldId, std::string text) {
                return schedule_task_date_event(task, std::move(text));
            };
            form_ = new FormView(updater_, std::move(options));
            form_box_->layout()->addWidget(form_);
            form_task_ = model.task.id;
        }
        form_->set_submit(model.create);
        form_->apply(model.form->schema);
    }
    // From here on the form is up to date, which the create button below depends on when it asks
    // for the missing fields.
    defer_->setVisible(model.defer_task.has_value());
    if (model.defer_task) {
        defer_->apply(*model.defer_task);
    }
    create_->setVisible(model.create.has_value());
    if (model.create) {
        // Both checks are needed. A form from an earlier model is only hidden when the new one has
        // none, so form_ alone could make the button name fields that are not on show.
        create_->apply(*model.create,
                       form_ != nullptr && model.form ? form_->missing() : QString());
    }
    bar_->setVisible(model.defer_task || model.create);
}

JournalTaskDetailsView::JournalTaskDetailsView(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      toolbar_(new QWidget),
      edit_(new ToolbarCommandButton(updater, qid(ids::action_edit_button))),
      toolbar_defer_(new TaskDateCommandView(updater, DatePickerPresentation::Toolbar)),
      toolbar_transition_(new ToolbarCommandButton(updater, {})),
      header_(new TaskHeaderView(updater)),
      instruction_(new TaskInstructionView),
      entry_(new JournalEntryDetailsView(updater)),
      action_box_(new QWidget),
      action_(new ActionDetailsView(updater)),
      bar_(new DetailActionBar),
      defer_(new TaskDateCommandView(updater, DatePickerPresentation::ActionMenu)),
      missing_(new MissingFieldsLine),
      transition_(new CommandButton(updater, {})),
      reschedule_(new TaskDateCommandView(updater, DatePickerPresentation::Menu,
                                          qid(ids::reschedule_menu))) {
    // The toolbar's defer leaves the custom date editor to the bar's.
    toolbar_defer_->leave_editor_to_another();
    auto* tools = new QHBoxLayout(toolbar_);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addStretch();
    tools->addWidget(edit_);
    tools->addWidget(toolbar_defer_);
    tools->addWidget(toolbar_transition_);
    mark_toolbar_row(*toolbar_);
    edit_->set_prominent(false);
    toolbar_transition_->set_prominent(true);
    follow_window_label_style(*edit_);
    follow_window_label_style(*toolbar_transition_);
    // As in the schedule view, the boxes are declared before the views they hold and so are filled
    // in here.
    header_box_ = named_box(header_);
    entry_box_ = named_box(entry_);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(style::spacing::form);
    column->addWidget(header_box_);
    column->addWidget(divider());
    column->addWidget(instruction_);
    column->addWidget(entry_box_);
    // The divider sits inside the action's box so that it disappears together with the action.
    auto* action_column = new QVBoxLayout(action_box_);
    action_column->setContentsMargins(0, 0, 0, 0);
    action_column->setSpacing(style::spacing::form);
    action_column->addWidget(divider());
    action_column->addWidget(action_);
    column->addWidget(action_box_);
    column->addStretch();
    transition_->setDefault(true);
    transition_->setMinimumHeight(32);
    // The bar's button and the toolbar's are two drawings of one command, so a refused press on
    // either reveals the same fields.
    transition_->on_refused_press([this] { reveal_missing(); });
    toolbar_transition_->on_refused_press([this] { reveal_missing(); });
    bar_->add(defer_);
    bar_->add(transition_);
    // Not drawn: it only opens the editor when a menu's reschedule asks for a custom date.
    reschedule_->setVisible(false);
    reschedule_->setParent(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::spacing::form);
    layout->addWidget(toolbar_);
    layout->addWidget(scrolling(content, qid(ids::journal_scroll)), 1);
    layout->addWidget(missing_);
    layout->addWidget(bar_);
}

void JournalTaskDetailsView::apply(const JournalDetailsModel& model,
                                   const ActionDetailsModel* action) {
    // Worked out once and used for both buttons, the missing line, the toolbar and the bar, so
    // they agree on whether there is a next step.
    const auto transition = menus::entry_transition(model);
    const auto& task = model.task;
    rename(*header_box_, qid(ids::detail_task(task.task_id)));
    header_->apply(model.header);
    const bool has_entry = model.entry_details.has_value();
    instruction_->setVisible(has_entry && model.instruction.has_value());
    // The instruction belongs to the entry: a model that has an instruction but no entry details
    // shows neither.
    if (has_entry && model.instruction) {
        instruction_->apply(*model.instruction);
    }
    entry_box_->setVisible(has_entry);
    if (has_entry) {
        // Entry details can come without an entry on the task; the box's name is then built from
        // an empty id.
        rename(*entry_box_, qid(ids::detail_entry(task.entry ? task.entry->id : std::string())));
        entry_->apply(*model.entry_details);
    }
    action_box_->setVisible(action != nullptr);
    if (action != nullptr) {
        action_->apply(*action);
    }

    edit_->setVisible(task.edit.has_value());
    if (task.edit) {
        edit_->apply(*task.edit);
    }
    // Both defer commands take the same model. Only the bar's picker hosts the custom date editor,
    // so the editor is not offered twice.
    toolbar_defer_->setVisible(model.defer_task.has_value());
    defer_->setVisible(model.defer_task.has_value());
    if (model.defer_task) {
        toolbar_defer_->apply(*model.defer_task);
        defer_->apply(*model.defer_task);
    }
    // A refused completion names what the entry's form still lacks on hover from the start, and
    // over the bar, where it shows however far the form is scrolled, once the person has changed
    // the entry or pressed the command.
    QString missing;
    // Both values keep these defaults when there is no entry, no next step or no form, which
    // leaves the line hidden and the buttons without a list of missing fields.
    bool revealed = false;
    // Read after entry_->apply() above, so the form answers for this model and not for the one
    // before.
    if (auto* form = has_entry && transition ? entry_->form() : nullptr) {
        missing = form->missing();
        revealed = form->missing_revealed();
    }
    // The line needs a next step, a refused command and a revealed form together. Once the command
    // becomes enabled the line goes, even if the form was revealed before.
    missing_->apply(missing, transition && !transition->command.enabled && revealed);
    toolbar_transition_->setVisible(transition.has_value());
    transition_->setVisible(transition.has_value());
    if (transition) {
        // The buttons are made without identifiers, since each kind of next step brings its own
        // pair, one for the toolbar and one for the bar.
        rename(*toolbar_transition_, transition->identifiers.toolbar_button);
        rename(*transition_, transition->identifiers.button);
        toolbar_transition_->apply(transition->command, missing);
        transition_->apply(transition->command, missing);
    }
    // The toolbar also counts the edit command, which the bar does not have: a task with only an
    // edit shows the toolbar and no bar.
    toolbar_->setVisible(task.edit || model.defer_task || transition);
    bar_->setVisible(model.defer_task || transition);
    if (model.reschedule) {
        // Applied although it is never drawn, because its picker only comes into being with the
        // first apply().
        reschedule_->apply(*model.reschedule);
    }
}

void JournalTaskDetailsView::reveal_missing() {
    // An entry without a form has nothing to reveal, and the line stays as it was.
    if (auto* form = entry_->form()) {
        form->reveal_missing();
        // Shown directly, because apply() would bring the line up only with the next model.
        missing_->apply(form->missing(), true);
    }
}

TaskDetailsSectionView::TaskDetailsSectionView(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      entity_(new EntityAnnotation(*this)),
      pages_(new QStackedWidget),
      unavailable_(new QLabel),
      root_(new QWidget),
      details_(new QStackedWidget) {
    unavailable_->setAlignment(Qt::AlignCenter);
    unavailable_->setWordWrap(true);
    unavailable_->setTextFormat(Qt::PlainText);
    auto font = unavailable_->font();
    // A message 1.3 times the normal size: a 10 point font becomes 13 point.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    font.setBold(true);
    unavailable_->setFont(font);
    unavailable_->setForegroundRole(QPalette::PlaceholderText);
    root_->setObjectName(qid(ids::detail_root));
    // A column at most 512 wide, centred, 16 from every edge.
    auto* row = new QHBoxLayout(root_);
    row->setContentsMargins(style::spacing::form, style::spacing::form, style::spacing::form,
                            style::spacing::form);
    // With the stretches of 1, 1000 and 1 below, the column takes nearly all the width until it
    // meets this limit, and the rest is split between the sides. A pane 812 wide leaves 780 inside
    // the margins: 512 for the column and about 134 on each side.
    details_->setMaximumWidth(style::max_content_width);
    row->addStretch(1);
    row->addWidget(details_, 1000);
    row->addStretch(1);
    // The first page added to a stack becomes its current one, so the pane starts on the message
    // page, still empty.
    pages_->addWidget(unavailable_);
    pages_->addWidget(root_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
}

void TaskDetailsSectionView::apply(const DetailsSectionModel& model,
                                   const ActionDetailsModel* action) {
    using Section = DetailsSectionModel;
    // Returns early without touching the details or shown_task_. Selecting nothing and then the
    // same task again therefore finds its scroll position as it was, while a different task starts
    // at the top.
    if (const auto* unavailable = orvella::get_if<Section::Unavailable>(&model.value)) {
        const auto message = QString::fromStdString(unavailable->message);
        if (unavailable_->text() != message) {
            unavailable_->setText(message);
            unavailable_->setAccessibleName(message);
        }
        if (pages_->currentWidget() != unavailable_) {
            pages_->setCurrentWidget(unavailable_);
        }
        // Automation must not go on seeing the task that was shown before.
        entity_->apply(std::nullopt);
        return;
    }
    const auto& details = orvella::get<Section::Current>(model.value).details;
    QWidget* shown = nullptr;
    std::string task;
    if (const auto* journal = orvella::get_if<DetailsModel::Journal>(&details.value)) {
        // The page is made on the first journal task and kept, so later tasks reuse its widgets.
        // The schedule page below works the same way.
        if (journal_ == nullptr) {
            journal_ = new JournalTaskDetailsView(updater_);
            details_->addWidget(journal_);
        }
        journal_->apply(*journal->details, action);
        entity_->apply(journal_entity(journal->details->task));
        shown = journal_;
        task = journal->details->task.task_id;
    } else {
        if (schedule_ == nullptr) {
            schedule_ = new ScheduleTaskDetailsView(updater_);
            details_->addWidget(schedule_);
        }
        // The action details are for journal tasks only; this branch does not use them.
        const auto& schedule = *orvella::get<DetailsModel::Schedule>(details.value).details;
        schedule_->apply(schedule);
        entity_->apply(ShownEntity{std::string(entity_type::task), schedule.task.id});
        shown = schedule_;
        task = schedule.task.id;
    }
    // The page is switched after its model was applied, so it does not come up with the previous
    // task's content.
    if (details_->currentWidget() != shown) {
        details_->setCurrentWidget(shown);
    }
    // Another task's details open at their top, not where the pane was left.
    if (task != shown_task_) {
        // shown_task_ starts empty and is shared by both kinds of page. An update of the task on
        // show leaves the scroll position alone, so the person is not thrown to the top while
        // editing.
        shown_task_ = task;
        start_at_top(*shown);
    }
    if (pages_->currentWidget() != root_) {
        pages_->setCurrentWidget(root_);
    }
}

}  // namespace orvella::kit::tasks
