// The details pane shows the core's message with nothing selected; a journal task's entry is
// written in the journal form, whose observations reach the core as live text of its attachment
// once a turn and keep what the user typed over an older echo; the entry's next step is one
// command in the bar and the toolbar under the identifiers of its kind; a completed entry reads
// as text; a schedule task shows its form and its create command; the occurrence's details show
// under the entry with the last refused edit and its commands.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/task_details_views.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_events.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tests/tasks_fixtures.hpp"

namespace orvella::kit::tasks {
namespace {

using namespace testing;
using forms::forms::text::content::ContentSource;
using view::components::form::FormFieldId;
using view::components::form::FormFieldViewModel;
using Transition = task_models::task_details::JournalEntryEditingTransitionViewModel;

// One section with a single multiline text field. refused_completion reaches for
// sections[0].fields[0], so the observations must stay in that place.
view::components::form::FormViewModel journal_schema(std::string observations,
                                                     ContentSource source) {
    view::components::text::TextInputViewModel input;
    input.label = "Observations";
    input.content = {std::move(observations), source};
    input.kind = view::components::text::TextInputKind::Multiline;
    view::components::form::FormTextFieldViewModel field;
    field.id = FormFieldId::Observations;
    field.input = input;
    return {{{std::nullopt, std::nullopt, {FormFieldViewModel{FormFieldViewModel::Text{field}}}}}};
}

// A journal task of Ada's whose entry is being edited. `entry` names both the entry's summary and
// its form, `attachment` is the number live text is sent under, and `done` swaps the next step
// from Complete (event 60) to Done (event 61).
JournalDetailsModel writing(std::string entry, std::uint64_t attachment, std::string text,
                            ContentSource source, bool done = false) {
    JournalDetailsModel details;
    details.task = journal(1, "Ada");
    // The entry is optional and must exist before its id can be set on the next line.
    details.task.entry = task_models::entries::EntrySummaryViewModel{};
    details.task.entry->id = entry;
    details.header.target = target("Ada");
    details.header.title = "Check in 1";
    details.instruction = "Write how it went.";
    // The defer command is made for this task's own id, from which the menu's identifier,
    // "tasks.task.<id>.date.menu", is built.
    details.defer_task = defer_command(details.task.task_id, 400);
    EntryEditingModel editing;
    editing.form = {entry, attachment, journal_schema(std::move(text), source)};
    editing.transition = done ? Transition{Transition::Done{numbered_command("Done", 61)}}
                              : Transition{Transition::Complete{numbered_command("Complete", 60)}};
    details.entry_details = EntryDetailsModel{EntryDetailsModel::Editing{editing}};
    return details;
}

// Wraps the journal details in the layers the pane expects: a current selection, holding details,
// of the journal kind.
DetailsSectionModel current(JournalDetailsModel details) {
    return {DetailsSectionModel::Current{DetailsModel{DetailsModel::Journal{std::move(details)}}}};
}

// Each test gets a fresh pane whose events are recorded in `sent` instead of reaching a core.
// Nothing answers them, so the pane's model changes only when a test applies another one.
class TaskDetailsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The size is the frame the long-name test measures against. Showing the pane is needed
        // too: children of a hidden window are not visible, and `shown` would find nothing.
        pane.resize(700, 700);
        pane.show();
    }
    void apply(const DetailsSectionModel& model) {
        pane.apply(model);
        // Lets posted work such as layout run, so that the tests look at settled widgets.
        QCoreApplication::processEvents();
    }
    // The first visible widget of that type and object name. Hidden ones are passed over, so null
    // means absent or hidden alike, which is how the tests assert that something is not on screen.
    template <class Widget = QWidget>
    Widget* shown(const char* name) {
        for (auto* widget : pane.findChildren<Widget*>(QString::fromLatin1(name))) {
            if (widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }

    // Members are initialised in the order they are declared: the application must exist before
    // any widget, and `pane` is built from `front`. The comma runs the setup call and stores true,
    // so the field serves only to place that call first.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    CoreUpdater front{[this](const app::Event& event) { sent.push_back(event); }};
    TaskDetailsSectionView pane{front};
};

TEST_F(TaskDetailsTest, NothingSelectedShowsTheCoresMessageAlone) {
    apply({DetailsSectionModel::Unavailable{"active.tasks.select_task"}});
    EXPECT_NE(pane.findChild<QLabel*>(), nullptr);
    bool message = false;
    // Searches by text and wants a visible label: a hidden one holding the same message does not
    // count.
    for (auto* label : pane.findChildren<QLabel*>()) {
        message = message || (label->isVisible() && label->text() == "active.tasks.select_task");
    }
    EXPECT_TRUE(message) << "the text as received, not looked up";
    EXPECT_EQ(shown("tasks.detail.root"), nullptr);
}

TEST_F(TaskDetailsTest, ObservationsAreLiveTextOfTheAttachmentAndAnOlderEchoKeepsTheTyping) {
    apply(current(writing(contact_id(70), 9, "", ContentSource::System)));
    ASSERT_NE(shown("tasks.detail.root"), nullptr);
    ASSERT_NE(shown(("tasks.detail.task." + contact_id(1)).c_str()), nullptr);
    ASSERT_NE(shown(("tasks.detail.entry." + contact_id(70)).c_str()), nullptr);
    auto* field = shown<QPlainTextEdit>("tasks.journal.observations.input");
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, "ok");
    EXPECT_TRUE(sent.empty()) << "never inside the keystroke";
    // The text reaches the core from the event loop, later on a busy machine.
    ASSERT_TRUE(capabilities::testing::run_until([&] { return !sent.empty(); }));
    // Leaves time for a second event to turn up, so the comparison below shows that two keystrokes
    // made one event carrying the whole "ok".
    capabilities::testing::run_for(std::chrono::milliseconds(30));
    EXPECT_EQ(sent, std::vector<app::Event>{
                        *journal_entry_live_text_event(9, FormFieldId::Observations, "ok")});

    // The core autosaves and echoes the first keystroke while the user has typed on.
    QTest::keyClicks(field, "!");
    // Same entry and same attachment 9, so this is an echo and not new content: its "o" is behind
    // the "ok!" in the field and must not replace it.
    apply(current(writing(contact_id(70), 9, "o", ContentSource::User)));
    EXPECT_EQ(field->toPlainText(), "ok!");

    // Another entry: its own fields, with its own text.
    apply(current(writing(contact_id(71), 10, "fine", ContentSource::User)));
    // Looked up again instead of read through `field`, since the old entry's widget need not
    // survive the change of entry.
    EXPECT_EQ(shown<QPlainTextEdit>("tasks.journal.observations.input")->toPlainText(), "fine");
}

TEST_F(TaskDetailsTest, TheEntrysNextStepIsOneCommandInTheBarAndTheToolbar) {
    apply(current(writing(contact_id(70), 9, "", ContentSource::System)));
    auto* complete = shown<QPushButton>("tasks.journal.complete.button");
    ASSERT_NE(complete, nullptr);
    ASSERT_NE(shown("tasks.journal.complete.toolbar.button"), nullptr);
    ASSERT_NE(shown(("tasks.task." + contact_id(1) + ".date.menu").c_str()), nullptr)
        << "the defer command by its route";
    ASSERT_NE(shown("tasks.action.edit.button"), nullptr);
    // One press in the bar must send the command exactly once, though the toolbar offers it too.
    QTest::mouseClick(complete, Qt::LeftButton);
    EXPECT_EQ(sent, std::vector<app::Event>{sent_event(60)});

    // Entry and attachment are unchanged, so the next step is all that differs: Complete has to
    // give way to Done in both places.
    apply(current(writing(contact_id(70), 9, "", ContentSource::System, true)));
    EXPECT_EQ(shown("tasks.journal.complete.button"), nullptr);
    EXPECT_NE(shown("tasks.journal.done.button"), nullptr);
    EXPECT_NE(shown("tasks.journal.done.toolbar.button"), nullptr);
}

// The toolbar draws its commands as the screen toolbars do: edit flat like the defer beside it,
// the entry's next step bold and bordered as the prominent one.
TEST_F(TaskDetailsTest, TheToolbarsEditIsFlatAndItsNextStepProminent) {
    apply(current(writing(contact_id(70), 9, "", ContentSource::System)));
    auto* edit = shown<QToolButton>("tasks.action.edit.button");
    auto* complete = shown<QToolButton>("tasks.journal.complete.toolbar.button");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(complete, nullptr);
    // With autoRaise the frame is drawn only while the mouse is over the button, which is what
    // makes it look flat.
    EXPECT_TRUE(edit->autoRaise());
    EXPECT_FALSE(edit->font().bold());
    EXPECT_FALSE(complete->autoRaise());
    EXPECT_TRUE(complete->font().bold());
}

// The journal form as the core gives it while Complete is refused: each text required.
JournalDetailsModel refused_completion(std::string observations,
                                       std::optional<documents::work::reaction::Sentiment> chosen) {
    // Starts from the same entry 70 and attachment 9 as `writing`, so models applied one after
    // another count as the same entry.
    auto details = writing(contact_id(70), 9, "", ContentSource::System);
    // References into `details`, so the changes below land in the value returned.
    auto& editing = *orvella::get<EntryDetailsModel::Editing>(details.entry_details->value).editing;
    auto& fields = editing.form.schema.sections[0].fields;
    auto& text = orvella::get<FormFieldViewModel::Text>(fields[0].value).field;
    text.required = true;
    text.input.content.value = std::move(observations);
    view::components::form::FormSentimentFieldViewModel reaction;
    reaction.label = "Reaction";
    for (const auto value : {documents::work::reaction::Sentiment::Positive,
                             documents::work::reaction::Sentiment::Negative}) {
        // `chosen` is optional and, when empty, equals no sentiment: no option is then selected
        // and the reaction counts as missing.
        reaction.options.push_back({"", chosen == value, value, {}, {}, std::nullopt});
    }
    // Copied before the push_backs below, which may move the vector's elements and leave `text`
    // dangling. The copy also brings along required = true.
    auto comments = text;
    comments.id = FormFieldId::Comments;
    comments.input.label = "Comments";
    // Drops the observations' text that came with the copy. No caller can fill the comments, so
    // they are missing in each model built here.
    comments.input.content.value.clear();
    fields.push_back({FormFieldViewModel::Sentiment{reaction}});
    fields.push_back({FormFieldViewModel::Text{comments}});
    // Refuses the step. The transition is a Complete because `writing` was called with `done` left
    // at false.
    orvella::get<Transition::Complete>(editing.transition.value).command.enabled = false;
    return details;
}

// On hover and to a screen reader from the start; over the bar once the person changes the entry
// or presses either refused Complete.
TEST_F(TaskDetailsTest, ARefusedCompleteNamesWhatTheEntryLacksUnderTheFormAndOnHover) {
    apply(current(refused_completion("", std::nullopt)));
    auto* complete = shown<QPushButton>("tasks.journal.complete.button");
    auto* toolbar = shown<QToolButton>("tasks.journal.complete.toolbar.button");
    ASSERT_TRUE(complete != nullptr && toolbar != nullptr);
    EXPECT_EQ(shown("app.form.missing.label"), nullptr) << "nobody has touched the entry yet";
    // The casts give both buttons one type, which the braced list needs.
    for (QWidget* button : {static_cast<QWidget*>(complete), static_cast<QWidget*>(toolbar)}) {
        EXPECT_FALSE(button->isEnabled());
        // The labels of the missing fields, in form order and joined by commas. With no
        // observations and no sentiment chosen, all three are listed.
        EXPECT_EQ(button->toolTip(), "Observations, Reaction, Comments");
        EXPECT_EQ(button->accessibleDescription(), "Observations, Reaction, Comments");
    }
    // A disabled button emits no click, so the pane has to notice the press itself for the line to
    // appear.
    QTest::mouseClick(toolbar, Qt::LeftButton);
    auto* line = shown<QLabel>("app.form.missing.label");
    ASSERT_NE(line, nullptr) << "the pressed Complete names what is missing";
    EXPECT_EQ(line->text(), "Observations, Reaction, Comments");

    // Observations and reaction are now given, which leaves one of the three names. `line` and
    // `complete` are used again without a new lookup, so these widgets must outlive an update of
    // the same entry.
    apply(current(refused_completion("Talked", documents::work::reaction::Sentiment::Positive)));
    EXPECT_EQ(line->text(), "Comments");
    EXPECT_EQ(complete->toolTip(), "Comments");

    // Complete allowed: the line goes and the button says its label again.
    apply(current(writing(contact_id(70), 9, "Talked", ContentSource::User)));
    EXPECT_EQ(shown("app.form.missing.label"), nullptr);
    // The tooltip falls back to the command's label once there is nothing missing to name.
    EXPECT_EQ(complete->toolTip(), "Complete");
}

TEST_F(TaskDetailsTest, ACompletedEntryReadsAsTextAndOffersItsEdit) {
    auto details = writing(contact_id(70), 9, "", ContentSource::System);
    // Filled by position: each label is followed by its value, the reaction also by its icon and
    // colour, and the edit command comes last.
    CompletedEntryModel entry{"Observations",
                              "It went well",
                              "Reaction",
                              "Positive",
                              view::icon::AppIcon::SentimentPositive,
                              view::color::AppColor::SentimentPositive,
                              "Comments",
                              "",
                              numbered_command("Edit Entry", 62)};
    // Replaces the Editing alternative that `writing` put in, which is why the form's input must
    // be gone further down.
    details.entry_details = EntryDetailsModel{EntryDetailsModel::Viewing{entry}};
    apply(current(details));
    auto* observations = shown<QLabel>("tasks.journal.completed.observations");
    ASSERT_NE(observations, nullptr);
    EXPECT_EQ(observations->text(), "It went well");
    // The flags are a bit set, so this asks for mouse selection and leaves other ways of
    // interacting open.
    EXPECT_TRUE(observations->textInteractionFlags() & Qt::TextSelectableByMouse);
    auto* sentiment = shown("tasks.journal.completed.sentiment");
    ASSERT_NE(sentiment, nullptr);
    // The field's label is the name and the chosen value the description, so a screen reader can
    // tell what "Positive" refers to.
    EXPECT_EQ(sentiment->accessibleName(), "Reaction");
    EXPECT_EQ(sentiment->accessibleDescription(), "Positive");
    EXPECT_NE(shown("tasks.journal.completed.comments"), nullptr) << "empty, still shown";
    EXPECT_EQ(shown("tasks.journal.observations.input"), nullptr);
    auto* edit = shown<QPushButton>("tasks.journal.edit.button");
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(sent, std::vector<app::Event>{sent_event(62)});
}

TEST_F(TaskDetailsTest, WithoutEntryDetailsOnlyTheHeaderShowsAndNoBar) {
    auto details = writing(contact_id(70), 9, "", ContentSource::System);
    details.entry_details.reset();
    // The defer and edit commands are cleared as well, so that neither the bar nor the toolbar has
    // a command left to offer.
    details.defer_task.reset();
    details.task.edit.reset();
    apply(current(details));
    EXPECT_NE(shown(("tasks.detail.task." + contact_id(1)).c_str()), nullptr);
    EXPECT_EQ(shown("tasks.journal.complete.button"), nullptr);
    EXPECT_EQ(shown("tasks.action.edit.button"), nullptr);
    // `writing` did set this instruction and it is still in the model, so its absence is the
    // pane's own decision for a task without entry details.
    bool instruction = false;
    for (auto* label : pane.findChildren<QLabel*>()) {
        instruction = instruction || (label->isVisible() && label->text() == "Write how it went.");
    }
    EXPECT_FALSE(instruction) << "no instruction without an entry";
}

TEST_F(TaskDetailsTest, AScheduleTaskShowsItsHeaderAndSendsItsCreateCommand) {
    ScheduleDetailsModel details;
    details.task = schedule(5, "Bo");
    details.header.target = target("Bo");
    details.header.title = "Plan the next step";
    details.header.open_target = numbered_command("Open Bo", 63);
    details.create = numbered_command("Create", 64);
    apply({DetailsSectionModel::Current{DetailsModel{DetailsModel::Schedule{details}}}});
    // The name ends in the schedule task's own id, "s5" for number 5.
    ASSERT_NE(shown("tasks.detail.task.s5"), nullptr);
    auto* create = shown<QPushButton>("tasks.schedule.complete.button");
    ASSERT_NE(create, nullptr);
    QTest::mouseClick(create, Qt::LeftButton);
    auto* target_button = shown<QToolButton>("tasks.details.target.button");
    ASSERT_NE(target_button, nullptr);
    EXPECT_EQ(target_button->toolTip(), "Open Bo");
    QTest::mouseClick(target_button, Qt::LeftButton);
    // In the order pressed: create, then the target. The outer parentheses are needed because the
    // preprocessor would otherwise split the macro's arguments at the comma between the braces.
    EXPECT_EQ(sent, (std::vector<app::Event>{sent_event(64), sent_event(63)}));
}

TEST_F(TaskDetailsTest, ALongNameEndsInAnEllipsisAndTheHeaderStaysInsideThePane) {
    // 300 characters in two words that no line can break.
    const auto first = std::string(149, 'M');
    // 149 letters, a space and 150 letters make the 300; the space is the one place where a line
    // could wrap.
    const auto name = first + " " + std::string(150, 'W');
    ScheduleDetailsModel details;
    details.task = schedule(5, name);
    details.header.target = target(name);
    details.header.title = "Plan the next step with " + name;
    details.header.open_target = numbered_command("Open", 63);
    apply({DetailsSectionModel::Current{DetailsModel{DetailsModel::Schedule{details}}}});
    auto* target_button = shown<QToolButton>("tasks.details.target.button");
    ASSERT_NE(target_button, nullptr);
    const auto whole = QString::fromStdString(name);
    const QLabel* shown_name = nullptr;
    // Matched by accessible name, since the visible text is expected to be cut short and would not
    // equal the whole name.
    for (const auto* label : target_button->findChildren<QLabel*>()) {
        shown_name = label->accessibleName() == whole ? label : shown_name;
    }
    ASSERT_NE(shown_name, nullptr) << "the whole name for assistive technology";
    // U+2026 is the single ellipsis character; three full stops would not pass.
    EXPECT_TRUE(shown_name->text().endsWith(QChar(0x2026))) << shown_name->text().toStdString();
    EXPECT_EQ(shown_name->toolTip(), whole);
    auto* title = shown<QLabel>("tasks.detail.title");
    ASSERT_NE(title, nullptr);
    // Asks for the ellipsis anywhere in the title, a looser test than the one for the name, which
    // must end in it.
    EXPECT_TRUE(title->text().contains(QChar(0x2026)));
    EXPECT_EQ(title->toolTip().toStdString(), details.header.title);
    for (const auto* part :
         {static_cast<const QWidget*>(target_button), static_cast<const QWidget*>(title)}) {
        // The part's rectangle in the pane's coordinates. Its own geometry is relative to its
        // direct parent and could not be compared with the pane's rectangle.
        const QRect placed(part->mapTo(&pane, QPoint(0, 0)), part->size());
        EXPECT_TRUE(pane.rect().contains(placed))
            << part->objectName().toStdString() << " runs out of the pane";
    }
}

TEST_F(TaskDetailsTest, TheOccurrencesDetailsShowItsRefusedEditAndSendItsCommands) {
    ActionDetailsModel action;
    action.title = "Check in 1";
    action.kind = {task_models::actions::ActionKind::Event, "Event"};
    action.owner = {task_models::actions::Owner::Mine, "Mine"};
    // Optional like the journal's entry, so it is created before its text is set.
    action.recurrence = task_models::actions::ActionRecurrenceViewModel{};
    action.recurrence->repeats = "every 3 days";
    // A date is supplied on purpose: the missing date menu checked below is then the pane's choice
    // and not a lack of data.
    action.date = date_picker(500);
    action.can_skip = true;
    action.skip = numbered_command("Skip Occurrence", 65);
    action.edit = numbered_command("Edit action", 66);
    // The failure pairs a typed reason with a message, and the label is expected to show the
    // message word for word.
    action.edit_failure = task_models::action_details::ActionEditFailureViewModel{
        {task_models::action_details::ActionEditFailureReasonViewModel::MissingRepeats{}},
        "Choose how the action repeats before changing its recurrence."};
    action.delete_command = task_models::actions::ActionDeleteCommandViewModel{
        numbered_command("Delete", 67), "Delete?", std::nullopt, std::nullopt, std::nullopt};
    const auto details = current(writing(contact_id(70), 9, "", ContentSource::System));
    // Calls the pane directly, because the fixture's `apply` passes no occurrence details; the
    // events are therefore processed by hand.
    pane.apply(details, &action);
    QCoreApplication::processEvents();
    auto* summary = shown<QLabel>("tasks.action.summary");
    ASSERT_NE(summary, nullptr);
    // Kind, owner and recurrence joined by a middle dot; the title is not part of the summary.
    EXPECT_EQ(summary->text(), "Event \u00b7 Mine \u00b7 every 3 days");
    auto* failure = shown<QLabel>("tasks.action.failure");
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->text(), "Choose how the action repeats before changing its recurrence.");
    EXPECT_EQ(shown("tasks.action.date.menu"), nullptr) << "the task's reschedule moves it";
    EXPECT_EQ(shown("tasks.action.end.button"), nullptr) << "no end command offered";
    auto* skip = shown<QPushButton>("tasks.action.skip.button");
    auto* remove = shown<QPushButton>("tasks.action.delete.button");
    ASSERT_TRUE(skip != nullptr && remove != nullptr);
    QTest::mouseClick(skip, Qt::LeftButton);
    QTest::mouseClick(remove, Qt::LeftButton);
    // Skip is 65 and delete 67. The edit command, 66, is in the model too but is not pressed, so
    // it must not appear.
    EXPECT_EQ(sent, (std::vector<app::Event>{sent_event(65), sent_event(67)}));

    // The same details again without the failure and the skip: both widgets must disappear, not
    // merely stay out of a newly built pane.
    action.edit_failure.reset();
    action.skip.reset();
    pane.apply(details, &action);
    EXPECT_EQ(shown("tasks.action.failure"), nullptr);
    EXPECT_EQ(shown("tasks.action.skip.button"), nullptr);
    // The fixture's `apply` leaves out the occurrence's details, so the whole block must go while
    // the task itself stays selected.
    apply(details);
    EXPECT_EQ(shown("tasks.action.details"), nullptr) << "gone with the core's details";
}

TEST_F(TaskDetailsTest, ARefusedEndOrDeleteSaysWhyOnHoverAndToAssistiveTechnology) {
    using task_models::actions::ActionDeleteUnavailableReasonViewModel;
    using task_models::actions::ActionEndUnavailableReasonViewModel;
    const std::string why = "a downstream journal task is already completed";
    const std::string gone = "That item is no longer available.";
    ActionDetailsModel action;
    action.title = "Check in 1";
    action.date = date_picker(500);
    // The third argument of numbered_command turns the command off. Here the same text serves as
    // the reason's detail and as the message.
    action.end_command = task_models::actions::ActionEndCommandViewModel{
        numbered_command("End", 68, false), "End?", std::nullopt,
        ActionEndUnavailableReasonViewModel{
            ActionEndUnavailableReasonViewModel::InvariantViolation{why}},
        why};
    // MissingAction carries no text of its own, so the words on the button have to come from the
    // message beside it.
    action.delete_command = task_models::actions::ActionDeleteCommandViewModel{
        numbered_command("Delete Task", 67, false), "Delete?", std::nullopt,
        ActionDeleteUnavailableReasonViewModel{
            ActionDeleteUnavailableReasonViewModel::MissingAction{}},
        gone};
    const auto details = current(writing(contact_id(70), 9, "", ContentSource::System));
    pane.apply(details, &action);
    QCoreApplication::processEvents();
    auto* end = shown<QPushButton>("tasks.action.end.button");
    auto* remove = shown<QPushButton>("tasks.action.delete.button");
    ASSERT_TRUE(end != nullptr && remove != nullptr);
    EXPECT_FALSE(end->isEnabled());
    EXPECT_EQ(end->toolTip().toStdString(), why);
    EXPECT_EQ(end->accessibleDescription().toStdString(), why);
    // The reason goes into the description and not into the name, so the button can still be found
    // as "End" while it is refused.
    EXPECT_EQ(end->accessibleName(), "End") << "the name stays the command's own";
    EXPECT_EQ(remove->toolTip().toStdString(), gone) << "a named reason in the core's words";
    EXPECT_EQ(remove->accessibleDescription().toStdString(), gone);

    // Once the end is possible again, its label is back and nothing says it is refused.
    action.end_command->command.enabled = true;
    // Reason and message are cleared together with enabling the command, and an impact is filled
    // in, so the model describes an end that is allowed.
    action.end_command->unavailable_reason.reset();
    action.end_command->unavailable_message.reset();
    action.end_command->impact = task_models::actions::ActionEndImpactViewModel{};
    pane.apply(details, &action);
    EXPECT_TRUE(end->isEnabled());
    // Read through the same pointer as before: the button is updated in place, and its tooltip
    // returns from the reason to the label.
    EXPECT_EQ(end->toolTip(), "End");
    // The description must be emptied as well, or a screen reader would go on giving the old
    // reason for a button that works.
    EXPECT_TRUE(end->accessibleDescription().isEmpty());
}

}  // namespace
}  // namespace orvella::kit::tasks
