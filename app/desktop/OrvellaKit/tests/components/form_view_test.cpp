// A generic form: typing in a text field sends the caller's edit event for that field, choosing
// an option sends the option's own event, fields keep their widgets by id across renders, and
// while its command is refused a line under it names the fields it still lacks once the person
// has changed a field or pressed the command.
#include "app/desktop/OrvellaKit/Components/form_view.hpp"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/picker_choice_view.hpp"

namespace orvella::kit {
namespace {

using capabilities::testing::run_for;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using view::components::form::FormFieldId;
using FormField = view::components::form::FormFieldViewModel;
using Name = model::initialized::authenticating::registration::enter_name::EnterNameEvent;
using namespace std::chrono_literals;

// Stands in for a screen's own event: the first-name event of registration.
app::Event name_edit(FormFieldId, TextContent content) {
    // The field id is dropped, so edits of two fields with the same text give equal events. A test
    // that has to know which field was edited records the id itself, as the date test below does.
    return into(Name{Name::FirstName{std::move(content)}});
}

// Every field made here is labelled "Name" and is optional. A test that finds a field by its
// label, or that needs it required, changes the model before rendering it.
FormField text_field(FormFieldId id, std::string value, std::optional<std::string> error = {}) {
    view::components::form::FormTextFieldViewModel field;
    field.id = id;
    field.input.label = "Name";
    // System marks text that comes from the model; text typed into the widget comes back marked
    // User, which is what the typing test compares with.
    field.input.content = {std::move(value), ContentSource::System};
    field.error = std::move(error);
    return {FormField::Text{field}};
}

// "mine" is the chosen option and carries no event, while "theirs" is free to choose and carries
// one. A click on "theirs" is therefore the one that has something to send.
FormField choice_field() {
    view::components::form::FormChoiceFieldViewModel field;
    field.id = FormFieldId::ActionOwner;
    field.label = "Owner";
    field.options = std::vector<view::components::form::FormChoiceOptionViewModel>{
        {"mine", "Mine", std::nullopt, std::nullopt, true, std::nullopt},
        {"theirs", "Theirs", std::nullopt, std::nullopt, false,
         wire::Boxed<model::Event>(model::Event{})}};
    return {FormField::Choice{field}};
}

// A widget's name is the prefix and the number of its field id, so the tests depend on the order
// of FormFieldId: "field.0" is the user's first name, "field.3" the group name, "field.11" the
// action name and "owner.13" the action's owner. Moving a value in that enum means changing the
// names written out below.
FormOptions options(QString prefix) {
    FormOptions options;
    options.text_edit = name_edit;
    // The prefix is captured by value because the function is kept in the returned options and
    // runs after this call has ended.
    options.identifier = [prefix](FormFieldId id) {
        return prefix + QString::number(static_cast<int>(id));
    };
    return options;
}

// Each test gets a fresh fixture, so `sent` starts empty. A form made in a test's body is
// destroyed before the fixture, so the `front` it was given outlives it.
class FormViewTest : public ::testing::Test {
  protected:
    // Qt needs its application object before the first widget is built, and SetUp runs before the
    // test's body builds one.
    void SetUp() override { capabilities::testing::ensure_qt_application(); }

    std::vector<app::Event> sent;
    // The callback writes into `sent` through `this`, so `sent` is declared first: it is built
    // before the callback can run and destroyed after it.
    CoreUpdater front{[this](const app::Event& event) { sent.push_back(event); }};
};

// Covers both directions for a text field: keys going out as an edit, and a second model coming in
// over widgets that already exist.
TEST_F(FormViewTest, TypingSendsTheFieldsEditAndFieldsStayByIdAcrossRenders) {
    FormView form(front, options("field."));
    form.apply(view::components::form::FormViewModel::fields(
        {text_field(FormFieldId::UserFirstName, ""), text_field(FormFieldId::UserLastName, "")}));
    auto* first = form.findChild<QLineEdit*>("field.0");
    ASSERT_NE(first, nullptr);
    QTest::keyClicks(first, "Ada");
    // The three key presses must arrive as a single edit with the whole text, not as "A", "Ad" and
    // "Ada"; the wait gives that edit time to be sent.
    run_for(30ms);
    EXPECT_EQ(sent, std::vector<app::Event>{
                        name_edit(FormFieldId::UserFirstName, {"Ada", ContentSource::User})});

    // The last name goes away and an error appears: the first field is the same widget, with
    // its text.
    form.apply(view::components::form::FormViewModel::fields(
        {text_field(FormFieldId::UserFirstName, "Ada", "Too short")}));
    // Compares pointers, not contents: a new widget with the same name and text would have lost
    // the cursor and the focus of a person who is typing.
    EXPECT_EQ(form.findChild<QLineEdit*>("field.0"), first);
    EXPECT_EQ(first->text(), "Ada");
    // The dropped field can no longer be found as soon as apply() returns, with no turn of the
    // event loop in between.
    EXPECT_EQ(form.findChild<QLineEdit*>("field.1"), nullptr);
}

TEST_F(FormViewTest, ChoosingAnOptionSendsItsOwnEventAndTheCoreKeepsTheSelection) {
    FormView form(front, options("owner."));
    form.apply(view::components::form::FormViewModel::fields({choice_field()}));
    // An option's button is named after its field with the option's own id added: "owner." then 13
    // then ".mine".
    auto* mine = form.findChild<QToolButton*>("owner.13.mine");
    auto* theirs = form.findChild<QToolButton*>("owner.13.theirs");
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_TRUE(mine->isChecked());
    QTest::mouseClick(theirs, Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(theirs->accessibleName(), "Theirs");
    // The same model again, still with "mine" chosen. The click may have checked the other button
    // in the widget, and the render has to put that back.
    form.apply(view::components::form::FormViewModel::fields({choice_field()}));
    EXPECT_TRUE(mine->isChecked()) << "the core decides";
    EXPECT_FALSE(theirs->isChecked());
}

// A section without a heading or help of its own goes on at the fields' spacing (the action
// form's repetition follows its owner so); one with a heading stands apart.
TEST_F(FormViewTest, ASectionWithoutAHeadingGoesOnAtTheFieldsSpacing) {
    // The empty height between two rows, measured in the window because the rows may have
    // different parents. With one row at y 10 and 30 high and the next at y 48, the gap is 48 - 10
    // - 30 = 8.
    const auto gap = [](const QWidget& above, const QWidget& below) {
        return below.mapTo(below.window(), QPoint(0, 0)).y() -
               above.mapTo(above.window(), QPoint(0, 0)).y() - above.height();
    };
    for (const bool headed : {false, true}) {
        SCOPED_TRACE(headed ? "headed" : "plain");
        FormView form(front, options("field."));
        auto model = view::components::form::FormViewModel::fields(
            {text_field(FormFieldId::UserFirstName, ""),
             text_field(FormFieldId::UserLastName, "")});
        // Adds a second section after the one that holds the two name fields. The two forms of the
        // loop differ in this section's heading alone; its help text is absent in both.
        model.sections.push_back({headed ? std::optional<std::string>("More") : std::nullopt,
                                  std::nullopt,
                                  {text_field(FormFieldId::GroupName, "")}});
        form.apply(model);
        form.resize(520, 400);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The whole row of a field, its label included.
        const auto row = [&form](const char* name) -> const QWidget& {
            QWidget* widget = form.findChild<QLineEdit*>(QString::fromLatin1(name));
            // Climbs from the line edit to the field widget around it, since the edit's own edges
            // would leave out the rest of the row. The name has to be that of a field in the
            // model.
            while (dynamic_cast<FormFieldWidget*>(widget) == nullptr) {
                widget = widget->parentWidget();
            }
            return *widget;
        };
        // Rows 0 and 1 share a section and give the normal spacing; rows 1 and 3 lie on either
        // side of the section boundary. Comparing the two keeps the test free of any fixed number
        // of pixels.
        const int within = gap(row("field.0"), row("field.1"));
        const int across = gap(row("field.1"), row("field.3"));
        if (headed) {
            EXPECT_GT(across, within);
        } else {
            EXPECT_EQ(across, within);
        }
    }
}

// The same form is measured wide, narrow and wide again, so the labels must also come back beside
// their controls after having stood above them.
TEST_F(FormViewTest, LabelsStandBesideTheControlsWhileThereIsRoomAndMultilineTextsTakeTheWidth) {
    FormView form(front, options("field."));
    auto first = text_field(FormFieldId::UserFirstName, "");
    // Labels are looked up by their text below, so each field needs one of its own in place of the
    // shared "Name".
    orvella::get<FormField::Text>(first.value).field.input.label = "First name";
    auto context = text_field(FormFieldId::UserContext, "");
    auto& context_input = orvella::get<FormField::Text>(context.value).field.input;
    context_input.label = "Context";
    // The multi-line kind is what makes this field a QPlainTextEdit, the type it is looked up by
    // below.
    context_input.kind = view::components::text::TextInputKind::Multiline;
    form.apply(view::components::form::FormViewModel::fields({first, context, choice_field()}));
    form.show();
    const auto label = [&form](const char* text) {
        for (auto* shown : form.findChildren<QLabel*>()) {
            if (shown->text() == QString::fromLatin1(text)) {
                return shown;
            }
        }
        return static_cast<QLabel*>(nullptr);
    };
    // Positions are taken in the form's coordinates, because a label and its control need not have
    // the same parent.
    const auto place = [&form](const QWidget* widget) { return widget->mapTo(&form, QPoint()); };
    auto* name = form.findChild<QLineEdit*>("field.0");
    auto* notes = form.findChild<QPlainTextEdit*>("field.2");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(notes, nullptr);
    for (const int width : {640, 300, 640}) {
        SCOPED_TRACE(width);
        form.resize(width, 400);
        // The switch between the two arrangements may ask for another layout, which has to be done
        // before positions are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const bool beside = width == 640;
        EXPECT_EQ(form.labels_beside(), beside);
        ASSERT_NE(label("First name"), nullptr);
        ASSERT_NE(label("Owner"), nullptr);
        if (beside) {
            // The label's right edge must end before the control begins: a label at x 0 and 90
            // wide needs its control beyond 90.
            EXPECT_LT(place(label("First name")).x() + label("First name")->width(),
                      place(name).x());
            EXPECT_EQ(label("First name")->width(), label("Owner")->width())
                << "one column of labels";
        } else {
            EXPECT_LT(place(label("First name")).y(), place(name).y());
            EXPECT_EQ(place(label("First name")).x(), place(name).x());
        }
        // Checked at both widths: even at 640, where the other labels stand beside their controls,
        // this one stays above and shares the left edge of its text.
        EXPECT_LT(place(label("Context")).y(), place(notes).y()) << "a multi-line text: above";
        EXPECT_EQ(place(notes).x(), place(label("Context")).x());
    }
}

TEST_F(FormViewTest, AFieldsValidationMessageShowsUnderItUntilTheCoreDropsIt) {
    FormView form(front, options("field."));
    // Looks the label up afresh at each call, since a render may remove it, and gives null when no
    // label has the text.
    const auto message = [&form] {
        for (auto* shown : form.findChildren<QLabel*>()) {
            if (shown->text() == QStringLiteral("Too short")) {
                return shown;
            }
        }
        return static_cast<QLabel*>(nullptr);
    };
    form.apply(view::components::form::FormViewModel::fields(
        {text_field(FormFieldId::UserFirstName, "A", "Too short")}));
    form.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* field = form.findChild<QLineEdit*>("field.0");
    ASSERT_NE(message(), nullptr);
    EXPECT_TRUE(message()->isVisible());
    // Compares the tops in the form's coordinates; a larger y is further down, so the message is
    // below the field.
    EXPECT_GT(message()->mapTo(&form, QPoint()).y(), field->mapTo(&form, QPoint()).y());
    form.apply(view::components::form::FormViewModel::fields(
        {text_field(FormFieldId::UserFirstName, "Ada")}));
    // The form may delete the label or merely hide it. Either will do, and the null test comes
    // first so that a deleted label is not asked whether it is visible.
    EXPECT_TRUE(message() == nullptr || !message()->isVisible());
}

// Puts a date, an avatar and a choice in one form, with a recorder for each of the two special
// edits. The recorders also return an event, so what reaches the core can be counted.
TEST_F(FormViewTest, DateAndAvatarFieldsSendTheCallersEditsAndManyChoicesAMenu) {
    auto form_options = options("field.");
    std::vector<std::pair<FormFieldId, std::string>> dates;
    form_options.date_edit = [&dates](FormFieldId id, std::string text) {
        dates.emplace_back(id, text);
        return name_edit(id, {std::move(text), ContentSource::User});
    };
    int removals = 0;
    form_options.avatar_edit = [&removals](FormFieldId id, AvatarFormEdit edit) {
        // An edit that selects no picture is a removal, so an empty `select` adds one and a chosen
        // picture adds nothing.
        removals += edit.select ? 0 : 1;
        return name_edit(id, {"avatar", ContentSource::User});
    };
    FormView form(front, std::move(form_options));

    view::components::form::FormDateFieldViewModel date;
    date.id = FormFieldId::ActionDate;
    date.picker.label = "Date";
    date.picker.options = {{"none", "No date", true, wire::Boxed<model::Event>(model::Event{})}};
    date.picker.custom =
        view::components::date::CustomDateWorkflowViewModel{"Choose a date", "2025-03-07", {}, {}};
    view::components::form::FormAvatarFieldViewModel avatar;
    avatar.editor = view::components::form::AvatarEditorViewModel::for_locale(
        localization::Locale::English, "Ada",
        {view::components::form::AvatarEditorPreviewViewModel::None{}});
    auto many = choice_field();
    // The cardinality picks the control, not the number of options: this field still has two, yet
    // it is shown as a menu.
    orvella::get<FormField::Choice>(many.value).field.cardinality =
        view::components::form::FormChoiceCardinality::Many;
    form.apply(view::components::form::FormViewModel::fields(
        {{FormField::Date{date}}, {FormField::Avatar{avatar}}, many}));
    form.show();

    auto* calendar = form.findChild<QCalendarWidget*>(
        QStringLiteral("field.%1.custom.input").arg(static_cast<int>(FormFieldId::ActionDate)));
    ASSERT_NE(calendar, nullptr);
    // A day other than the model's 7 March, because setting the calendar to the day it already has
    // changes nothing and would send no edit.
    calendar->setSelectedDate(QDate(2025, 3, 9));
    // Exactly one entry: the day picked was sent, and showing the model's own 7 March was not
    // taken for an edit.
    EXPECT_EQ(dates, (std::vector<std::pair<FormFieldId, std::string>>{
                         {FormFieldId::ActionDate, "2025-03-09"}}));
    // The test gives the avatar field no id, so its button is found under the one the model starts
    // with, ContactAvatar.
    auto* remove = form.findChild<QPushButton*>(
        QStringLiteral("field.%1.remove.button").arg(static_cast<int>(FormFieldId::ContactAvatar)));
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(sent.size(), 2u) << "the custom date and the removal, each at once";
    EXPECT_NE(form.findChild<QComboBox*>("field.13"), nullptr);
}

// The field keeps its id while its control changes kind, so here the widget must be replaced,
// unlike a text field that stays the same across renders.
TEST_F(FormViewTest, AChoiceThatGainsOptionsTurnsFromSegmentsIntoAMenu) {
    FormView form(front, options("owner."));
    form.apply(view::components::form::FormViewModel::fields({choice_field()}));
    EXPECT_NE(form.findChild<QToolButton*>("owner.13.mine"), nullptr);
    auto many = choice_field();
    orvella::get<FormField::Choice>(many.value).field.cardinality =
        view::components::form::FormChoiceCardinality::Many;
    form.apply(view::components::form::FormViewModel::fields({many}));
    // Widgets given to deleteLater() wait for the event loop, which is not running here. Without
    // this the old buttons could still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form.findChild<QToolButton*>("owner.13.mine"), nullptr);
    auto* menu = form.findChild<QComboBox*>("owner.13");
    ASSERT_NE(menu, nullptr);
    // The new menu takes its selection from the model, so the chosen option survives the change of
    // control.
    EXPECT_EQ(menu->currentText(), "Mine");
}

// One recurrence model is rendered three times over the same form with different days and with or
// without an open expression, so each case also checks that the previous one leaves nothing
// behind.
TEST_F(FormViewTest, ARecurrenceShowsItsChoicesTheOpenExpressionsButtonsAndItsSummary) {
    FormView form(front, options("field."));
    using Section =
        view::authenticated::active::ready::workspace_activity::active::RecurrenceSectionViewModel;
    using Selection = workspace_activity::workflows::action::RecurrenceSelection;
    Section recurrence;
    recurrence.label = "Repeats";
    recurrence.options = {
        {"Never", true, {Selection::None{}}, wire::Boxed<model::Event>(model::Event{})},
        {"Weekly",
         false,
         {Selection::Selected{"weekly"}},
         wire::Boxed<model::Event>(model::Event{})},
        {"Custom", false, {Selection::Custom{}}, wire::Boxed<model::Event>(model::Event{})}};
    // Finds the summary by the year in it, as both sample days are in 2025. With no such label in
    // sight the result is an empty string, which is what the case without days expects.
    const auto summary = [&form]() -> QString {
        for (auto* label : form.findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().contains(QStringLiteral("2025"))) {
                return label->text();
            }
        }
        return {};
    };
    const auto id = QStringLiteral("field.%1").arg(static_cast<int>(recurrence.id));
    struct Case {
        std::optional<std::string> starting;
        std::optional<std::string> ending;
        bool expression;
        QString shown;
    };
    // The days as the person's language writes them.
    const auto march = QLocale().toString(QDate(2025, 3, 1), QLocale::LongFormat);
    const auto june = QLocale().toString(QDate(2025, 6, 1), QLocale::LongFormat);
    for (const auto& [starting, ending, expression, shown] :
         {Case{"2025-03-01", "2025-06-01", false, march + QStringLiteral(" \u2013 ") + june},
          Case{"2025-03-01", std::nullopt, true, march},
          Case{std::nullopt, std::nullopt, false, QString()}}) {
        SCOPED_TRACE(shown.toStdString());
        recurrence.starting = starting;
        recurrence.ending = ending;
        // The model is reused from case to case, so the expression the second case opens must be
        // closed again before the third.
        recurrence.expression.reset();
        if (expression) {
            // An expression with nothing filled in is enough: its presence is what shows the two
            // buttons.
            recurrence.expression.emplace();
        }
        form.apply(
            view::components::form::FormViewModel::fields({{FormField::Recurrence{recurrence}}}));
        // A child of a form that is not shown never counts as visible, so the checks below need
        // the form on screen.
        form.show();
        EXPECT_EQ(summary(), shown);
        // The buttons exist in every case and are merely hidden while no expression is open, hence
        // the checks on visibility and not on null.
        auto* cancel = form.findChild<QPushButton*>(id + QStringLiteral(".cancel"));
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->isVisible(), expression);
        EXPECT_EQ(form.findChild<QPushButton*>(id + QStringLiteral(".submit"))->isVisible(),
                  expression);
    }
    auto* menu = form.findChild<QComboBox*>(id);
    ASSERT_NE(menu, nullptr);
    // Entries of a menu are not widgets and have no object name, so their identifiers are kept as
    // item data. Entry 1 takes "weekly" from the selection it stands for; entry 2 is the custom
    // one.
    EXPECT_EQ(menu->itemData(1, PickerChoiceView::entry_identifier_role).toString(),
              id + QStringLiteral(".weekly"));
    EXPECT_EQ(menu->itemData(2, PickerChoiceView::entry_identifier_role).toString(),
              id + QStringLiteral(".custom"));
}

// What each kind of field lacks: a required text left blank (white space counts as blank), a
// choice or a reaction with nothing chosen, a date set to none. An optional blank text, a choice
// made and a date given are not named. The line waits for the person's first change.
TEST_F(FormViewTest, ARefusedCommandNamesWhatTheFormLacksUnderIt) {
    // A text field with a label of its own that must be filled in; whether it counts as missing
    // then depends on the value alone.
    const auto required = [](FormFieldId id, std::string label, std::string value) {
        auto field = text_field(id, std::move(value));
        auto& text = orvella::get<FormField::Text>(field.value).field;
        text.input.label = std::move(label);
        text.required = true;
        return field;
    };
    // Blank like the context below, but not required, so "Last name" must stay out of the line.
    auto optional_blank = text_field(FormFieldId::ContactLastName, "");
    orvella::get<FormField::Text>(optional_blank.value).field.input.label = "Last name";
    view::components::form::FormChoiceFieldViewModel mode;
    mode.id = FormFieldId::NextActionMode;
    mode.label = "Next action";
    mode.options = std::vector<view::components::form::FormChoiceOptionViewModel>{
        {"event", "Event", std::nullopt, std::nullopt, false, std::nullopt},
        {"deferred", "Follow up", std::nullopt, std::nullopt, false, std::nullopt}};
    view::components::form::FormSentimentFieldViewModel reaction;
    reaction.id = FormFieldId::Sentiment;
    reaction.label = "Reaction";
    reaction.options = {{"Positive", false, {}, {}, {}, std::nullopt}};
    view::components::form::FormDateFieldViewModel date;
    date.id = FormFieldId::ActionDate;
    date.picker.label = "Date";
    // A date field always has something chosen here, so it is the chosen "none" that makes it
    // count as missing, although a real day is on offer.
    date.picker.options = {{"none", "No date", true, model::Event{}},
                           {"offset.1-day", "Tomorrow", false, model::Event{}}};
    // The missing names are listed in the order of the fields. Between "Next action" and
    // "Reaction" stands the owner field, which already has "mine" chosen and so is not named.
    const auto form_of = [&](std::string context) {
        return view::components::form::FormViewModel::fields(
            {required(FormFieldId::ContactFirstName, "First name", "Ada"),
             optional_blank,
             required(FormFieldId::ContactContext, "Context", std::move(context)),
             {FormField::Choice{mode}},
             choice_field(),
             {FormField::Sentiment{reaction}},
             {FormField::Date{date}}});
    };
    auto submit = view::components::command::Command{
        "Save", std::nullopt, view::components::command::CommandAction::SaveContact,
        wire::Boxed<model::Event>(model::Event{}), false};

    FormView form(front, options("field."));
    form.set_submit(submit);
    form.apply(form_of(" \n "));
    form.show();
    auto* line = form.findChild<QLabel*>("app.form.missing.label");
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isVisible()) << "nobody has touched the form yet";
    // What is missing is known from the first render, before the line may show it: the text of
    // spaces and a line break counts as blank.
    EXPECT_EQ(form.missing(), "Context, Next action, Reaction, Date");

    // The person types a context: the line names what is still missing.
    form.apply(form_of("Navy"));
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), "Next action, Reaction, Date");
    EXPECT_EQ(form.missing(), line->text());

    // The command allowed, nothing is said; what the form lacks is still known.
    submit.enabled = true;
    // Enabling the command hides the line without a new render of the fields.
    form.set_submit(submit);
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(form.missing(), "Next action, Reaction, Date");
    submit.enabled = false;
    form.set_submit(submit);
    // The form remembers that the person has changed something, so refusing the command again
    // brings the line back at once, with no further change needed.
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), "Next action, Reaction, Date");
}

// An untouched form whose command is refused says what it lacks on the command, on hover and to a
// screen reader, from the start; the red line under it waits for the person: a change of one of
// its fields, Return in a field, or a press on the refused button. A render that only brings a
// message for an untouched field is no change.
TEST_F(FormViewTest, AnUntouchedFormShowsItsLineOnceThePersonChangesAFieldOrPressesTheCommand) {
    // A form with a required action name and an optional context. The name's value and message can
    // be varied separately, which is what tells a change by the person from a new message.
    const auto name = [](std::string value, std::optional<std::string> error = {}) {
        auto field = text_field(FormFieldId::ActionName, std::move(value), std::move(error));
        auto& text = orvella::get<FormField::Text>(field.value).field;
        text.required = true;
        return view::components::form::FormViewModel::fields(
            {field, text_field(FormFieldId::ContactContext, "")});
    };
    const auto submit = view::components::command::Command{
        "Save", std::nullopt, view::components::command::CommandAction::SaveContact,
        wire::Boxed<model::Event>(model::Event{}), false};
    struct Way {
        const char* what;
        std::function<void(FormView&, CommandButton&)> act;
    };
    const std::vector<Way> ways{
        // A space typed: still blank, so the line has something to name.
        {"a field changed", [&name](FormView& form, CommandButton&) { form.apply(name(" ")); }},
        {"an optional field changed",
         [](FormView& form, CommandButton&) {
             // The required name stays empty and the optional context changes, so the line appears
             // with "Name" still to report.
             auto field = text_field(FormFieldId::ActionName, "");
             orvella::get<FormField::Text>(field.value).field.required = true;
             form.apply(view::components::form::FormViewModel::fields(
                 {field, text_field(FormFieldId::ContactContext, "Navy")}));
         }},
        {"Return in a field",
         [](FormView& form, CommandButton&) {
             QTest::keyClick(form.findChild<QLineEdit*>("field.11"), Qt::Key_Return);
         }},
        {"the refused button pressed",
         [](FormView&, CommandButton& save) { QTest::mouseClick(&save, Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        // A new window for each way: once revealed, the line would stay so for the next one. The
        // window owns the form and the button through its layout.
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* form = new FormView(front, options("field."));
        auto* save = new CommandButton(front, QStringLiteral("save"));
        // The form and the button do not know each other; the screen joins them by passing a
        // refused press on to the form.
        save->on_refused_press([form] { form->reveal_missing(); });
        column->addWidget(form);
        column->addWidget(save);
        form->set_submit(submit);
        form->apply(name(""));
        // The button gets its explanation from the form, so the form must have its fields before
        // missing() is asked.
        save->apply(submit, form->missing());
        window.show();
        auto* line = form->findChild<QLabel*>("app.form.missing.label");
        ASSERT_NE(line, nullptr);
        ASSERT_NE(form->findChild<QLineEdit*>("field.11"), nullptr);
        EXPECT_FALSE(line->isVisible());
        EXPECT_FALSE(form->missing_revealed());
        EXPECT_EQ(save->toolTip(), "Name");
        EXPECT_EQ(save->accessibleDescription(), "Name");
        // The value is still empty and just the message is new, so nothing has been changed by the
        // person.
        form->apply(name("", "Too short"));
        EXPECT_FALSE(line->isVisible()) << "a message alone is no change";

        way.act(*form, *save);
        EXPECT_TRUE(form->missing_revealed());
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->text(), form->missing());
        // `sent` is shared by the whole loop and never cleared, so this also covers the ways tried
        // before.
        EXPECT_TRUE(sent.empty()) << "the refused command sends nothing";
    }
}

// A sheet takes its form's size: the line keeps its room, so neither the sheet nor the command
// under the form moves as the line comes, shrinks, grows or goes.
TEST_F(FormViewTest, TheMissingFieldsLineKeepsItsRoomSoNothingAroundItMoves) {
    // The labels are long on purpose, so that the line's text differs clearly in length between
    // one missing name and two.
    const auto form_of = [](std::string first, std::string last) {
        const auto required = [](FormFieldId id, std::string label, std::string value) {
            auto field = text_field(id, std::move(value));
            auto& text = orvella::get<FormField::Text>(field.value).field;
            text.input.label = std::move(label);
            text.required = true;
            return field;
        };
        return view::components::form::FormViewModel::fields(
            {required(FormFieldId::ContactFirstName, "A first name of some length",
                      std::move(first)),
             required(FormFieldId::ContactLastName, "A last name of some length", std::move(last)),
             choice_field()});
    };
    auto submit = view::components::command::Command{
        "Save", std::nullopt, view::components::command::CommandAction::SaveContact,
        wire::Boxed<model::Event>(model::Event{}), true};
    QWidget sheet;
    auto* layout = new QVBoxLayout(&sheet);
    // Makes the sheet take exactly the size its content asks for, so any room the line gained or
    // lost would show in the sheet's size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* form = new FormView(front, options("field."));
    layout->addWidget(form);
    auto* save = new QPushButton("Save");
    layout->addWidget(save);
    form->set_submit(submit);
    // Each layout hears of its content's new size a turn after the one inside it: a loaded
    // machine may turn the loop once in 20 ms, so the sheet is laid out to the end before it is
    // measured.
    const auto lay_out = [] {
        run_for(20ms);
        // Each pass lets a layout pass its new size on to the one around it, which may post
        // another request; eight passes leave room for the nesting of the form in the sheet.
        for (int level = 0; level < 8; ++level) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
    };
    form->apply(form_of("Ada", "Lovelace"));
    sheet.show();
    lay_out();
    // Measured while both names are given and the command is allowed, so the line is hidden and
    // its room must already be set aside.
    const auto size = sheet.size();
    const auto place = save->geometry();
    auto* line = form->findChild<QLabel*>("app.form.missing.label");
    ASSERT_NE(line, nullptr);
    // The line goes from hidden to two names, to the last name alone, back to two and to hidden
    // again, so it appears, shrinks, grows and goes.
    const struct {
        const char* first;
        const char* last;
        bool refused;
        bool shown;
    } steps[] = {{"", "", true, true},
                 {"Ada", "", true, true},
                 {"", "", true, true},
                 {"Ada", "Lovelace", false, false}};
    for (const auto& [first, last, refused, shown] : steps) {
        submit.enabled = !refused;
        form->apply(form_of(first, last));
        // The fields are rendered before the command's new state is set, so both are up to date
        // when the layout is settled and measured.
        form->set_submit(submit);
        lay_out();
        EXPECT_EQ(line->isVisible(), shown) << line->text().toStdString();
        EXPECT_EQ(sheet.size(), size) << line->text().toStdString();
        EXPECT_EQ(save->geometry(), place) << line->text().toStdString();
    }
}

}  // namespace
}  // namespace orvella::kit
