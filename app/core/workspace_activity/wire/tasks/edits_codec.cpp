// The codecs of the edits the tasks screen makes to the item it shows, and of the live text of
// its journal form.
#include "app/core/workspace_activity/live_text/live_text_event.hpp"
#include "app/core/workspace_activity/screens/live_journal_form/attached_live_text_event.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_edit_events.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::tasks::TaskDateEdit);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::tasks::OccurrenceDateEdit);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::tasks::ScheduleTaskEdit);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::tasks::EntrySentimentEdit);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::tasks::EntryNextActionEdit);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::tasks::EntryCompleteRequest);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::tasks::TasksActionDetailsScreenEvent);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::live_text::LiveTextContentEvent);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::live_journal_form::AttachedLiveTextEvent);
