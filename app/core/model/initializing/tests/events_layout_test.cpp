// Byte layouts of start-up's events: the recoveries' retry travels inside a view-model command and
// comes back from the shell unchanged; the decoders refuse indices past their cases.
#include <gtest/gtest.h>

#include "app/core/model/initializing/encrypted/initializing_encrypted_context_event.hpp"
#include "app/core/model/initializing/initializing_event.hpp"
#include "app/core/model/initializing/security/initializing_security_context_event.hpp"
#include "app/core/model/initializing/system/initializing_system_context_event.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::model::initializing {
namespace {

using encrypted::InitializingEncryptedContextEvent;
using lock_recovery::LockRecoveryEvent;
using passphrase_change_recovery::PassphraseChangeRecoveryEvent;
using security::InitializingSecurityContextEvent;
using system::InitializingSystemContextEvent;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused_index;

// Each case is written as its index in four bytes, followed by its content. A retry has no
// content, so a nested one is two indices and nothing more: EncryptedLockRetry is 8 for the outer
// case and 0 for Retry, eight bytes in all. TimeFetched{1, 2} is index 0, then 1 in eight bytes
// and 2 in four, low byte first, which makes sixteen. A failure here means that a case has moved
// or a field has changed its width.
TEST(InitializingEventsLayout, RetriesAndAnswers) {
    wire::testing::expect_layouts({
        layout("LockRetry", LockRecoveryEvent{LockRecoveryEvent::Retry{}}, "00 00 00 00"),
        layout("PassphraseChangeRetry",
               PassphraseChangeRecoveryEvent{PassphraseChangeRecoveryEvent::Retry{}},
               "00 00 00 00"),
        layout("EncryptedLockRetry",
               InitializingEncryptedContextEvent{
                   InitializingEncryptedContextEvent::LockRecovery{{LockRecoveryEvent::Retry{}}}},
               concat({index(8), index(0)})),
        layout("EncryptedPassphraseChangeRetry",
               InitializingEncryptedContextEvent{
                   InitializingEncryptedContextEvent::PassphraseChangeRecovery{
                       {PassphraseChangeRecoveryEvent::Retry{}}}},
               concat({index(9), index(0)})),
        // The failure screen's ways on follow the five answers; the clean-up's answers stay
        // inside the core.
        layout("Retry", InitializingEvent{InitializingEvent::Retry{}}, index(5)),
        layout("SignInAgain", InitializingEvent{InitializingEvent::SignInAgain{}}, index(6)),
        layout("TimeFetched",
               InitializingSystemContextEvent{InitializingSystemContextEvent::TimeFetched{{1, 2}}},
               concat({index(0), hex("01 00 00 00 00 00 00 00 02 00 00 00")})),
    });
}

// The first index past the end equals the number of cases, so each entry also pins that number.
// InitializingSystemContextEvent has cases 0 to 3 and refuses 4; InitializingEncryptedContextEvent
// ends with the two recoveries at 8 and 9 and refuses 10. Adding a case to an event makes its
// entry here fail until the index and the numbers beside it are raised.
TEST(InitializingEventsLayout, IndicesPastTheCasesAreRefused) {
    wire::testing::expect_refusals({
        refused_index<LockRecoveryEvent>("Lock", index(4), "LockRecoveryEvent", 4, 4),
        refused_index<PassphraseChangeRecoveryEvent>("PassphraseChange", index(6),
                                                     "PassphraseChangeRecoveryEvent", 6, 6),
        refused_index<InitializingEncryptedContextEvent>(
            "Encrypted", index(10), "InitializingEncryptedContextEvent", 10, 10),
        refused_index<InitializingSystemContextEvent>("System", index(4),
                                                      "InitializingSystemContextEvent", 4, 4),
        refused_index<InitializingSecurityContextEvent>("Security", index(2),
                                                        "InitializingSecurityContextEvent", 2, 2),
        refused_index<InitializingEvent>("Initializing", index(7), "InitializingEvent", 7, 7),
    });
}

}  // namespace
}  // namespace orvella::model::initializing
