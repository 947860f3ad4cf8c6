// The codecs of the shared components and the small values of the opened workspace they hold,
// instantiated once for the module. The root events inside commands and options are walked by
// the model's own codecs.
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/move_contact_group/move_contact_group.hpp"
#include "app/core/view/authenticated/active/ready/ownership/ownership.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/contact_lifecycle.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/target.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/recurrence_section.hpp"
#include "app/core/view/components/date/date_picker.hpp"
#include "app/core/view/components/info_tip/info_tip.hpp"
#include "app/core/view/components/prose_text/prose_text.hpp"
#include "app/core/view/components/text/text.hpp"
#include "lib/wire/codec.hpp"

// text.hpp announces the codecs of its two enums and its struct with ORVELLA_WIRE_DECLARE, and
// their definitions stand here. A type newly declared there needs its line here as well.
ORVELLA_WIRE_DEFINE(orvella::view::components::text::TextInputKind);
ORVELLA_WIRE_DEFINE(orvella::view::components::text::TextInputDisplay);
ORVELLA_WIRE_DEFINE(orvella::view::components::text::TextInputViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::components::prose_text::ExpansionPolicy);
ORVELLA_WIRE_DEFINE(orvella::view::components::prose_text::ProseTextViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::components::info_tip::InfoTipViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::components::date::DatePickerOptionViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::components::date::CustomDateWorkflowViewModel);
// The picker's codec covers the two types above it: options as a counted list, the custom entry
// behind a one-byte tag.
ORVELLA_WIRE_DEFINE(orvella::view::components::date::DatePickerViewModel);
// Four cases, of which Ready alone has content after its index. The avatar editor's preview,
// defined in wire_form.cpp, nests this status in its Saved case.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::avatar::AvatarStatusViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::task_summaries::target::TargetKindViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::task_summaries::target::TargetViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::contact_group::ContactGroupViewModel);
// The short form of a group, without icon or color: Guide named G is 4 + 8 + 1 = 13 bytes.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::contact_group::ContactGroupValue);
// A candidate is the optional part of the move target below and holds a whole command.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::move_contact_group::
                        ContactGroupMoveCandidateViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::move_contact_group::
                        ContactGroupMoveTargetViewModel);
// Visibility fills the last four bytes of an ownership, after the owner's index and the label.
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::ownership::OwnershipVisibilityViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::ownership::OwnershipViewModel);
// The filter has three cases, with All at index 2. ContactLifecycleViewModel below has two and
// refuses that index, so the two types are not interchangeable on the wire.
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::sidebar::ContactLifecycleFilterViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::sidebar::ContactLifecycleValue);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ContactLifecycleViewModel);
// Seven cases, indices 0 to 6, with MonthDays last; a case inserted before it would shift its
// index.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        recurrence::RecurrenceEditorGroupKind);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        recurrence::RecurrenceEditorViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        RecurrenceExpressionWorkflowViewModel);
// people_date_layout_test.cpp pins the bytes of a section with default members, so a new member or
// default shows up there.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        RecurrenceSectionViewModel);
