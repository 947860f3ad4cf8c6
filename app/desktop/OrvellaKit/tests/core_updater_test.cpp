// The update front: typing coalesced per field and turn of the main loop, and flushed before any
// other event.
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::kit {
namespace {

using capabilities::testing::run_for;
using namespace std::chrono_literals;

// Events told apart by the selection behaviour they carry: typing in field A, typing in field
// B, and a button.
app::Event typed(int keystroke) {
    // Even keystrokes give one event and odd ones another, so typed(0) equals typed(2) and differs
    // from typed(1). Tests that reuse a parity have to tell events apart by their count and order.
    return {app::Event::DefaultSelectionBehaviorChanged{
        keystroke % 2 == 0
            ? workspace_activity::selection::DefaultSelectionBehavior::Automatic
            : workspace_activity::selection::DefaultSelectionBehavior::UserDirected}};
}
const app::Event button{app::Event::TimeChanged{}};

// Joins a field's side of typing, which fills a shared box, to the front under test. The Qt
// application exists before each test body because the waiting typing is sent from the main loop.
class CoreUpdaterTest : public ::testing::Test {
  protected:
    void SetUp() override { capabilities::testing::ensure_qt_application(); }

    // What a text field's synchronizer does on a keystroke.
    void keystroke(std::shared_ptr<PendingTextEdit>& box, app::Event event) {
        // A box that still holds an event is overwritten in place, so the pointer already queued
        // in the front sees the latest text. A missing or emptied box is replaced by a new one.
        if (!box || !box->event) {
            box = std::make_shared<PendingTextEdit>();
        }
        box->event = std::move(event);
        updater(box);
    }
    void updater(const std::shared_ptr<PendingTextEdit>& box) { front.enqueue_text_edit(box); }

    // Declared before the front, so it is destroyed after it and the callback's vector outlives
    // its caller.
    std::vector<app::Event> sent;
    CoreUpdater front{[this](const app::Event& event) { sent.push_back(event); }};
};

TEST_F(CoreUpdaterTest, KeystrokesInOneTurnReachTheCoreOnceWithTheLatestText) {
    std::shared_ptr<PendingTextEdit> field;
    keystroke(field, typed(0));
    keystroke(field, typed(2));
    keystroke(field, typed(1));
    // Nothing may go out while the keystrokes are still being made; the main loop has to turn
    // first.
    EXPECT_TRUE(sent.empty());
    run_for(20ms);
    EXPECT_EQ(sent, std::vector<app::Event>{typed(1)});
}

TEST_F(CoreUpdaterTest, TypingInTwoFieldsIsFlushedInTheOrderTheFieldsWereTouched) {
    std::shared_ptr<PendingTextEdit> a;
    std::shared_ptr<PendingTextEdit> b;
    keystroke(a, typed(0));
    keystroke(b, typed(1));
    keystroke(a, typed(2));
    run_for(20ms);
    // Three keystrokes give two events. Field a keeps the place of its first touch although its
    // last keystroke came after b's.
    EXPECT_EQ(sent, (std::vector<app::Event>{typed(2), typed(1)}));
}

TEST_F(CoreUpdaterTest, AnyOtherEventIsPrecededByTheWaitingTyping) {
    std::shared_ptr<PendingTextEdit> a;
    std::shared_ptr<PendingTextEdit> b;
    keystroke(a, typed(0));
    keystroke(b, typed(1));
    front(button);
    // Checked before the main loop runs, so the button itself must have flushed both boxes, in the
    // order they were touched.
    EXPECT_EQ(sent, (std::vector<app::Event>{typed(0), typed(1), button}));
    run_for(20ms);
    EXPECT_EQ(sent.size(), 3u) << "the posted flushes find their boxes empty";
}

TEST_F(CoreUpdaterTest, AnEmptiedBoxSendsNothingAndAnEmptyListSendsOnlyTheEvent) {
    std::shared_ptr<PendingTextEdit> field;
    keystroke(field, typed(0));
    // Empties the box while the front still holds it, so both the posted flush and the later
    // button must skip a box without an event.
    field->event.reset();
    run_for(20ms);
    EXPECT_TRUE(sent.empty());
    front(button);
    EXPECT_EQ(sent, std::vector<app::Event>{button});
}

}  // namespace
}  // namespace orvella::kit
