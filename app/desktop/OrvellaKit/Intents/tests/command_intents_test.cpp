// The command intents on the bus: a call becomes its one command with the values converted, the
// awaited answer becomes the result, any other answer or a value the intent cannot use becomes a
// keyed refusal, and a value the chosen options need is asked for by its parameter's name.
#include "app/desktop/OrvellaKit/Intents/command_intents.hpp"

#include <gmock/gmock.h>

#include <QElapsedTimer>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/avatar_images.hpp"
#include "app/desktop/OrvellaKit/Intents/file_argument.hpp"
#include "app/desktop/OrvellaKit/Intents/tests/intents_on_bus.hpp"

namespace orvella::kit::intents {
namespace {

using namespace testing;
using capabilities::testing::png_declaring;
using capabilities::testing::png_image;
using commands::request::CommandRequest;
using integration::command::ChangeBlocked;
using integration::command::CommandFailure;
namespace add_contact = commands::add_contact;
using ContactView =
    view::authenticated::active::ready::integration::contact::IntegrationContactViewModel;

// The view carries only an id and a name; the id is what the success test reads back from the
// reply, so it has to be the same a_contact_id constant.
Answer contact_answer() {
    ContactView shown;
    shown.contact.id = a_contact_id;
    shown.contact.name = "Ada Lovelace";
    return {Answer::Contact{shown}};
}

// D-Bus has no null value, so an absent picture travels as an empty list and a chosen one as a
// list with a single entry. Wrapping the typed list in the QVariant keeps its element type even
// when it holds nothing.
QVariant no_file() {
    return QVariant::fromValue(QList<FileArgument>{});
}

// firstName, lastName, group, context, nextStep, nextDate, interaction, avatar, removeAvatar.
QVariantList add_contact_call(QString group, QString step, QStringList interaction, QVariant avatar,
                              bool remove) {
    // Arguments are matched by position, so this order must follow the intent's parameters. The
    // blank before Lovelace is deliberate: the expected command keeps it, which shows that names
    // are not trimmed. The date is passed even with planLater, where no event uses it.
    return {QStringLiteral("Ada"),
            QStringLiteral(" Lovelace"),
            group,
            QStringList{QStringLiteral("Met at the conference.")},
            step,
            QStringLiteral("2026-05-01"),
            interaction,
            avatar,
            remove};
}

// The tests set respond to choose what the core answers, use call to send the intent over the bus,
// and then look at the reply and at what reached the core through commands() or requests.
class CommandIntentsTest : public IntentsOnBus {};

TEST_F(CommandIntentsTest, AddContactSendsItsCommandAndAnswersWithTheContactTheCoreReports) {
    // The answer has to be in place before the call, because the intent's reply is built from it.
    respond = [](const IntegrationEvent&) { return contact_answer(); };
    const auto png = png_image(2);
    const auto photo = QVariant::fromValue(QList<FileArgument>{{QStringLiteral("Photo.JPG"), png}});

    const auto reply = call(QStringLiteral("AddContact"),
                            add_contact_call(QStringLiteral("partner"), QStringLiteral("schedule"),
                                             {QStringLiteral(" Tea ")}, photo, false));

    // An error reply carries no result map, so the test stops here and prints the error text
    // instead of failing later on an empty id.
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // value(0) gives an invalid QVariant when the reply has no arguments; the cast then yields an
    // empty map and the id comparison fails without an out-of-range access.
    const auto result = qdbus_cast<QVariantMap>(reply.arguments().value(0));
    EXPECT_EQ(result.value(QStringLiteral("id")).toString(), QString::fromLatin1(a_contact_id));
    // The bytes must arrive unchanged, while the extension is taken from the file name and
    // lowered: Photo.JPG becomes jpg.
    commands::avatar::AvatarContent picture{{png.begin(), png.end()}, "jpg"};
    // Comparing the whole command catches a value that lands in the wrong field. " Tea " keeps its
    // blanks just as the last name does, and the date text has become a date value.
    const CommandRequest expected{CommandRequest::AddContact{
        {"Ada", " Lovelace", "Met at the conference.",
         documents::people::group::ContactGroup::Partner,
         add_contact::ContactNextAction{
             add_contact::ContactNextAction::Schedule{" Tea ", day("2026-05-01")}},
         commands::avatar::AvatarEdit{commands::avatar::AvatarEdit::Set{picture}}}}};
    // ElementsAre with one element also fails if the call sends the command twice or sends another
    // one beside it.
    EXPECT_THAT(commands(), ::testing::ElementsAre(expected));
}

TEST_F(CommandIntentsTest, AnAnswerOtherThanTheAwaitedOneIsRefusedWithItsKeyAndText) {
    // The key is the D-Bus error name after the common prefix, and the text is its message. Done
    // is a success, but AddContact awaits a Contact, so it counts as unconfirmed. For
    // AvatarRefused the flag decides the text: with true it is the too-large one, without it the
    // general one, and the store's message appears in neither.
    const struct {
        Answer answer;
        QString key;
        QString text;
    } cases[] = {
        {failed({CommandFailure::UnsavedEdits{}}),
         QStringLiteral("app_intents.errors.unsaved_edits"),
         QStringLiteral("Finish or discard your unsaved edits in Orvella first.")},
        {failed({CommandFailure::DuplicateOpenAction{}}),
         QStringLiteral("active.action.edit_failure.duplicate"),
         QStringLiteral("An open action with the same individual, name, date, and schedule "
                        "already exists.")},
        {failed({CommandFailure::NextActionNotNeeded{}}),
         QStringLiteral("app_intents.errors.next_action_locked"),
         QStringLiteral("A next action already exists or is covered by other work.")},
        // A reason the workspace's rules give is said as the windows say it, not as the
        // unconfirmed change.
        {failed({CommandFailure::Blocked{ChangeBlocked::ContactInactive}}),
         QStringLiteral("app_intents.errors.contact_inactive"),
         QStringLiteral("This contact is inactive. Make it active in Orvella first.")},
        {failed({CommandFailure::Blocked{ChangeBlocked::JournalTaskCompleted}}),
         QStringLiteral("app_intents.errors.completed_journal"),
         QStringLiteral("This would remove a completed journal task. Review it in Orvella.")},
        {Answer{Answer::Done{}}, QStringLiteral("app_intents.errors.unconfirmed_change"),
         QStringLiteral("Check Orvella before retrying. This change could not be confirmed.")},
        // A picture refused answers with the window's texts, never the store's own words.
        {failed({CommandFailure::AvatarRefused{"encrypt: no recipient"}}),
         QStringLiteral("active.contact.avatar.error_title"), QStringLiteral("Couldn’t Use Image")},
        {failed({CommandFailure::AvatarRefused{"asset is too large: 4194305 bytes (limit 4194304 "
                                               "bytes); resize the image and retry",
                                               true}}),
         QStringLiteral("active.contact.avatar.too_large"),
         QStringLiteral("Choose a smaller image.")},
        // A change the device could not store says why, so the caller knows it was not made.
        {failed({CommandFailure::NotStored{effects::storage::StorageFailureKind::DiskFull}}),
         QStringLiteral("app_intents.errors.disk_full"),
         QStringLiteral("Orvella couldn’t save this change because the disk is full. Free up "
                        "some space and try again.")},
        {failed({CommandFailure::NotStored{effects::storage::StorageFailureKind::NotWritable}}),
         QStringLiteral("app_intents.errors.cannot_save"),
         QStringLiteral("Orvella couldn’t save this change because its data folder can’t be "
                        "written to.")},
    };
    for (const auto& c : cases) {
        // Each pass replaces the responder. Capturing c by reference works because the call has
        // its reply before the pass ends.
        respond = [&c](const IntegrationEvent&) { return c.answer; };
        // These arguments convert without complaint, so the refusal can only come from the core's
        // answer.
        const auto reply =
            call(QStringLiteral("AddContact"),
                 add_contact_call(QStringLiteral("align"), QStringLiteral("planLater"), {},
                                  no_file(), false));
        EXPECT_EQ(reply.errorName(), error_prefix + c.key);
        EXPECT_EQ(reply.errorMessage(), c.text);
    }
}

TEST_F(CommandIntentsTest, ValuesTheIntentCannotUseAreRefusedBeforeAnythingIsSent) {
    // The single byte is no image, yet the row using it expects invalid_input: the clash between
    // setting and removing a picture is reported before its bytes are judged.
    const auto photo =
        QVariant::fromValue(QList<FileArgument>{{QStringLiteral("a.png"), QByteArrayLiteral("x")}});
    // Two kinds of refusal are told apart. A value that is present but unusable gives
    // invalid_input, while a needed value that is missing gives NeedsValue with the parameter's
    // name and its label as text. A list whose only entry is blank, such as " \n ", counts as
    // missing. The row without a context spells out its arguments because the helper always fills
    // that one in.
    const struct {
        const char* name;
        QVariantList arguments;
        QString error;
        QString text;
    } cases[] = {
        {"a group in capitals",
         add_contact_call(QStringLiteral("Align"), QStringLiteral("planLater"), {}, no_file(),
                          false),
         QStringLiteral("app_intents.errors.invalid_input"),
         QStringLiteral("The value of Group is \"Align\", which names no group; the groups are "
                        "align, partner, guide, network. Check the supplied values and try "
                        "again.")},
        {"a picture removed and set",
         add_contact_call(QStringLiteral("align"), QStringLiteral("planLater"), {}, photo, true),
         QStringLiteral("app_intents.errors.invalid_input"),
         QStringLiteral("Check the supplied values and try again.")},
        {"an event without a name",
         add_contact_call(QStringLiteral("align"), QStringLiteral("schedule"),
                          {QStringLiteral(" \n ")}, no_file(), false),
         QStringLiteral("NeedsValue.interaction"), QStringLiteral("Event name")},
        {"a contact without a context",
         {QStringLiteral("Ada"), QStringLiteral("Lovelace"), QStringLiteral("align"),
          QStringList{QStringLiteral(" ")}, QStringLiteral("planLater"),
          QStringLiteral("2026-05-01"), QStringList{}, no_file(), false},
         QStringLiteral("NeedsValue.context"),
         QStringLiteral("Context")},
        {"an unknown next step",
         add_contact_call(QStringLiteral("align"), QStringLiteral("later"), {}, no_file(), false),
         QStringLiteral("app_intents.errors.invalid_input"),
         QStringLiteral("The value of Next action is not one of planLater, schedule. Check the "
                        "supplied values and try again.")},
    };
    for (const auto& c : cases) {
        const auto reply = call(QStringLiteral("AddContact"), c.arguments);
        EXPECT_EQ(reply.errorName(), error_prefix + c.error) << c.name;
        EXPECT_EQ(reply.errorMessage(), c.text) << c.name;
    }
    // Only the groups were asked for, to name them; a core that cannot list them leaves their
    // keys.
    EXPECT_TRUE(commands().empty());
}

// A picture the avatar cannot keep is answered at once with why, and nothing reaches the core,
// so nothing is stored or uploaded.
TEST_F(CommandIntentsTest, APictureTheAvatarCannotKeepIsRefusedAtOnceWithItsText) {
    // Each row fails for one reason. The first is a valid picture padded with zeros past the 4 MiB
    // limit, so only its size is wrong. The last is small in bytes but declares 1,600,000,000
    // pixels, 32 times the 50 million allowed.
    const struct {
        const char* name;
        QByteArray bytes;
        QString error;
        QString text;
    } cases[] = {
        {"5 MB", png_image(2) + QByteArray(5 * 1024 * 1024, '\0'),
         QStringLiteral("active.contact.avatar.too_large"),
         QStringLiteral("Choose a smaller image.")},
        {"100 bytes of junk", QByteArray(100, 'j'), QStringLiteral("active.contact.avatar.invalid"),
         QStringLiteral("Choose a valid image file.")},
        {"a small PNG declaring 40000 by 40000", png_declaring(40000, 40000),
         QStringLiteral("app_intents.errors.avatar_too_many_pixels"),
         QStringLiteral("Choose an image of at most 50 megapixels.")},
    };
    for (const auto& c : cases) {
        const auto photo =
            QVariant::fromValue(QList<FileArgument>{{QStringLiteral("photo.png"), c.bytes}});
        // Decoding 40000 by 40000 pixels at four bytes each would need about 6.4 GB, so the time
        // limit would expose a check that decodes the picture before counting its pixels.
        QElapsedTimer timer;
        timer.start();
        const auto reply = call(QStringLiteral("AddContact"),
                                add_contact_call(QStringLiteral("align"),
                                                 QStringLiteral("planLater"), {}, photo, false));
        EXPECT_LT(timer.elapsed(), 2000) << c.name;
        EXPECT_EQ(reply.errorName(), error_prefix + c.error) << c.name;
        EXPECT_EQ(reply.errorMessage(), c.text) << c.name;
    }
    // This is stricter than commands(): not even the groups may be asked for, which holds because
    // align is a valid group. The list is not cleared between passes, so one check covers all the
    // calls.
    EXPECT_TRUE(requests.empty());
}

TEST_F(CommandIntentsTest, ALockedCoreFailsTheCallWithItsOwnText) {
    bridge.view = locked();
    // Changing the bridge's view is not enough by itself; the render effect tells the core to take
    // up the new view, and the short run lets that finish before the call.
    core.process_effect({0, {effects::RenderOperation{}}});
    capabilities::testing::run_for(std::chrono::milliseconds(20));

    // The same arguments get as far as the core in the answer test above, so the lock is the only
    // cause of the refusal here.
    const auto reply = call(QStringLiteral("AddContact"),
                            add_contact_call(QStringLiteral("align"), QStringLiteral("planLater"),
                                             {}, no_file(), false));

    // Locked follows the prefix directly, without the app_intents.errors part that other refusals
    // carry, so callers must match this shorter name.
    EXPECT_EQ(reply.errorName(), error_prefix + QStringLiteral("Locked"));
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("Unlock Orvella and try again."));
}

}  // namespace
}  // namespace orvella::kit::intents
