// The codecs of the individual and group screens and of the profile they show, instantiated once
// for the view module, with the boxes they hold.
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/group_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/individual_screen.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_BOXED_DECLARE(orvella::model::Event);

// The macro puts the profile namespace in front of a type's name, so ContextContent becomes the
// fully qualified profile::ContextContent. It is undefined again after the last profile line,
// which keeps the short name out of the rest of the file.
#define ORVELLA_PROFILE_TYPE(name) \
    orvella::view::authenticated::active::ready::workspace_activity::active::profile::name
ORVELLA_WIRE_DEFINE(ORVELLA_PROFILE_TYPE(ContextContent));
ORVELLA_WIRE_DEFINE(ORVELLA_PROFILE_TYPE(ContextViewModel));
ORVELLA_WIRE_DEFINE(ORVELLA_PROFILE_TYPE(HistoryHeatmapEmptyViewModel));
ORVELLA_WIRE_DEFINE(ORVELLA_PROFILE_TYPE(HistoryHeatmapSpanViewModel));
ORVELLA_WIRE_DEFINE(ORVELLA_PROFILE_TYPE(HistoryHeatmapInactiveDayViewModel));
ORVELLA_WIRE_DEFINE(ORVELLA_PROFILE_TYPE(HistoryHeatmapActiveDayViewModel));
ORVELLA_WIRE_DEFINE(ORVELLA_PROFILE_TYPE(HistoryHeatmapDayViewModel));
ORVELLA_WIRE_DEFINE(ORVELLA_PROFILE_TYPE(HistoryHeatmapGridViewModel));
ORVELLA_WIRE_DEFINE(ORVELLA_PROFILE_TYPE(HistoryHeatmapViewModel));
ORVELLA_WIRE_DEFINE(ORVELLA_PROFILE_TYPE(SentimentTrendViewModel));
ORVELLA_WIRE_DEFINE(ORVELLA_PROFILE_TYPE(RecentJournalEntryViewModel));
ORVELLA_WIRE_DEFINE(ORVELLA_PROFILE_TYPE(ProfileSectionViewModel));
// These boxes stand in the middle of the file and not at its end because they use the profile
// macro, which the next directive removes.
ORVELLA_WIRE_BOXED_DEFINE(ORVELLA_PROFILE_TYPE(ContextViewModel));
ORVELLA_WIRE_BOXED_DEFINE(ORVELLA_PROFILE_TYPE(ProfileSectionViewModel));
#undef ORVELLA_PROFILE_TYPE

// This prefix stops one namespace earlier, at active. The argument may carry a nested namespace of
// its own, as group_empty_state_view_model::GroupEmptyStateViewModel does below.
#define ORVELLA_SCREEN_TYPE(name) \
    orvella::view::authenticated::active::ready::workspace_activity::active::name
ORVELLA_WIRE_DEFINE(ORVELLA_SCREEN_TYPE(IndividualDetailsScreenViewModel));
ORVELLA_WIRE_DEFINE(ORVELLA_SCREEN_TYPE(group_empty_state_view_model::GroupEmptyStateViewModel));
ORVELLA_WIRE_DEFINE(ORVELLA_SCREEN_TYPE(GroupScreenContactViewModel));
ORVELLA_WIRE_DEFINE(
    ORVELLA_SCREEN_TYPE(group_screen_content_view_model::GroupScreenContentViewModel));
ORVELLA_WIRE_DEFINE(ORVELLA_SCREEN_TYPE(GroupScreenViewModel));
ORVELLA_WIRE_BOXED_DEFINE(
    ORVELLA_SCREEN_TYPE(group_empty_state_view_model::GroupEmptyStateViewModel));
// wire_workspace.cpp declares the boxes of the individual and group screens and relies on these
// two definitions.
ORVELLA_WIRE_BOXED_DEFINE(ORVELLA_SCREEN_TYPE(IndividualDetailsScreenViewModel));
ORVELLA_WIRE_BOXED_DEFINE(ORVELLA_SCREEN_TYPE(GroupScreenViewModel));
#undef ORVELLA_SCREEN_TYPE
