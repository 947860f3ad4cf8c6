// The shell's root event and its session subtrees have their samples generated once each, in
// tests/samples/, so no test file generates the whole tree.
#pragma once

#include "app/desktop/OrvellaWireMirror/active_workspace_event.hpp"
#include "app/desktop/OrvellaWireMirror/event.hpp"
#include "app/desktop/OrvellaWireMirror/onboarding/onboarding_event.hpp"
#include "app/desktop/OrvellaWireMirror/workspace_activity_event.hpp"
#include "lib/wire/testing/samples.hpp"

ORVELLA_WIRE_SAMPLES_DECLARE(orvella::app::Event);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::app::AuthenticatedEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::app::ReadyActiveModelEvent);
// The windows' avatar edit, generated with the shell's ready workspace events.
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::workspace_activity::avatar::AvatarEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::wire::Boxed<orvella::app::AuthenticatedEvent>);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::wire::Boxed<orvella::app::ReadyActiveModelEvent>);
// The shell's workspace activity events, generated in tests/samples/shell_activity.cpp.
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::app::WorkspaceActivityEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::app::OnboardingEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::wire::Boxed<orvella::app::OnboardingEvent>);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::app::ActiveWorkspaceEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::wire::Boxed<orvella::app::ActiveWorkspaceEvent>);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::app::TasksScreenEvent);
