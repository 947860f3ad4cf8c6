// The box of the root event a command carries: its copies, comparison and destruction compiled
// once, here, rather than in every file that holds a view model. The session events boxed inside
// the root event are instantiated with their own codecs; declared here, they are called, not
// compiled again.
#include "app/core/model/event.hpp"
#include "lib/wire/boxed_impl.hpp"

extern template class orvella::wire::Boxed<orvella::model::initializing::InitializingEvent>;
extern template class orvella::wire::Boxed<
    orvella::model::initialized::authenticating::AuthenticatingEvent>;
extern template class orvella::wire::Boxed<
    orvella::model::initialized::authenticated::AuthenticatedEvent>;

ORVELLA_WIRE_BOXED_DEFINE(orvella::model::Event);
