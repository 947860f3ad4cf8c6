// A text field between the user and the core: typing reaches the core once per turn with the
// latest text; the core's echo of that typing never overwrites the field; text the core sets
// replaces the field and cancels typing not yet delivered.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/text_input_editor.hpp"

namespace orvella::kit {
namespace {

using capabilities::testing::run_for;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using Email = model::initialized::authenticating::verify::enter_email::EnterEmailEvent;
using namespace std::chrono_literals;

app::Event email_event(TextContent content) {
    return into(Email{Email::Email{std::move(content)}});
}

view::components::text::TextInputViewModel field(std::string text, ContentSource source) {
    return {
        .label = "E-mail", .placeholder = "you@example.com", .content = {std::move(text), source}};
}

class TextInputTest : public ::testing::Test {
  protected:
    QLineEdit& line() { return *editor.findChild<QLineEdit*>("auth.email.input"); }

    // Before the editor: a widget needs the application object.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    CoreUpdater front{[this](const app::Event& event) { sent.push_back(event); }};
    TextInputEditor editor{front, "auth.email.input", email_event};
};

TEST_F(TextInputTest, TypingReachesTheCoreOnTheNextTurnWithTheLatestText) {
    editor.apply(field("", ContentSource::System));
    QTest::keyClicks(&line(), "ada");
    EXPECT_TRUE(sent.empty()) << "never inside the keystroke";
    run_for(30ms);
    EXPECT_EQ(sent, std::vector<app::Event>{email_event({"ada", ContentSource::User})});
    EXPECT_EQ(line().accessibleName(), "E-mail");
    EXPECT_EQ(line().placeholderText(), "you@example.com");
}

// Why the text cannot be used stands under the field, in either kind, is read out with it, and
// goes when the model has no reason; the typed text stays.
TEST_F(TextInputTest, TheModelsReasonStandsUnderTheFieldWhileItHoldsOne) {
    editor.resize(400, 300);
    editor.show();
    auto* error = editor.findChild<QLabel*>("auth.email.input.error");
    ASSERT_NE(error, nullptr);
    using Kind = view::components::text::TextInputKind;
    struct Row {
        Kind kind;
        std::optional<std::string> error;
    };
    for (const auto& row : {Row{Kind::SingleLine, "Too long: at most 300 characters."},
                            Row{Kind::SingleLine, std::nullopt}, Row{Kind::Multiline, "Remove it."},
                            Row{Kind::Multiline, std::nullopt}}) {
        SCOPED_TRACE(row.error.value_or("none"));
        auto model = field("ada", ContentSource::User);
        model.kind = row.kind;
        model.error = row.error;
        editor.apply(model);
        const auto expected = QString::fromStdString(row.error.value_or(""));
        EXPECT_EQ(error->isVisible(), row.error.has_value());
        EXPECT_EQ(error->text(), expected);
        EXPECT_EQ(editor.field()->accessibleDescription(), expected);
        EXPECT_EQ(editor.text(), "ada");
        if (row.error) {
            // A field made for the new kind shows, and is laid out, on the next turn.
            run_for(30ms);
            EXPECT_GE(error->geometry().top(), editor.field()->geometry().bottom())
                << "the reason stands under the field";
        }
    }
}

TEST_F(TextInputTest, AnEchoOfOlderTypingKeepsTheFieldAndItsCaret) {
    editor.apply(field("", ContentSource::System));
    QTest::keyClicks(&line(), "ada@");
    line().setCursorPosition(2);
    // The core answers the first keystrokes while the user has typed on.
    editor.apply(field("ad", ContentSource::User));
    EXPECT_EQ(line().text(), "ada@");
    EXPECT_EQ(line().cursorPosition(), 2);
}

TEST_F(TextInputTest, TextTheCoreSetsReplacesTheFieldAndCancelsUndeliveredTyping) {
    editor.apply(field("", ContentSource::System));
    QTest::keyClicks(&line(), "typo");
    editor.apply(field("", ContentSource::System));
    editor.apply(field("reset", ContentSource::System));
    run_for(30ms);
    EXPECT_EQ(line().text(), "reset");
    EXPECT_TRUE(sent.empty()) << "the cancelled typing is not sent";

    // The same system text again is adopted once: the user's later typing stays.
    QTest::keyClicks(&line(), "!");
    editor.apply(field("reset", ContentSource::System));
    EXPECT_EQ(line().text(), "reset!");
}

TEST_F(TextInputTest, MaskedAndMultilineFieldsFollowTheViewModel) {
    auto model = field("secret", ContentSource::System);
    model.display = view::components::text::TextInputDisplay::Masked;
    editor.apply(model);
    EXPECT_EQ(line().echoMode(), QLineEdit::Password);
    EXPECT_EQ(line().text(), "secret");

    model.kind = view::components::text::TextInputKind::Multiline;
    editor.apply(model);
    auto* text = editor.findChild<QPlainTextEdit*>("auth.email.input");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), "secret") << "the text moves to the new field";
    EXPECT_EQ(editor.findChild<QLineEdit*>("auth.email.input"), nullptr);
}

}  // namespace
}  // namespace orvella::kit
