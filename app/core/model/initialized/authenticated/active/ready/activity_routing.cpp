// The ready model's share of the workspace activity's events: the sidebar's contact filter it
// keeps itself, the avatar edits it stores, and everything else handed to the activity with a
// store over the conductor's document. Also the avatar storage's own answers, and what the disk
// refused of the changes made on screens, made again once it takes writes.
#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/model/initialized/authenticated/active/ready/conductor_workspace_store.hpp"
#include "app/core/model/initialized/authenticated/active/ready/ready_active_model.hpp"
#include "app/core/workspace_activity/activity/commit_pipeline.hpp"
#include "app/core/workspace_activity/trimmed_text.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticated::active::ready {

namespace {

using ActivityEvent = workspace_activity::activity::WorkspaceActivityEvent;
using Command = ReadyActiveModel::Command;

ReadyActiveModelEvent lift_ready_avatar(avatar::AvatarEvent event) {
    return {ReadyActiveModelEvent::Avatar{std::move(event)}};
}

// The events the activity asks for come back to it through the ready event's activity case.
ReadyActiveModelEvent lift_ready_activity(ActivityEvent event) {
    return {ReadyActiveModelEvent::Activity{std::move(event)}};
}

// The avatar edit of the people step or of a screen, if `event` is one.
workspace_activity::avatar::AvatarEvent* avatar_edit_of(ActivityEvent& event) {
    if (auto* active = orvella::get_if<ActivityEvent::Active>(&event.value)) {
        auto* edit = orvella::get_if<workspace_activity::active::ActiveWorkspaceEvent::Avatar>(
            &active->event->value);
        return edit != nullptr ? &edit->event : nullptr;
    }
    auto* onboarding = orvella::get_if<ActivityEvent::Onboarding>(&event.value);
    if (onboarding == nullptr) {
        return nullptr;
    }
    auto* people = orvella::get_if<workspace_activity::onboard::OnboardingEvent::People>(
        &onboarding->event->value);
    if (people == nullptr) {
        return nullptr;
    }
    auto* edit = orvella::get_if<workspace_activity::onboard::people::PeopleScreenEvent::Avatar>(
        &people->event.value);
    return edit != nullptr ? &edit->event : nullptr;
}

workspace_activity::activity::ActivitySettings activity_settings(
    const system::SystemContext& system,
    const workspace_sync::conductor::active_document::ActiveDocument& document) {
    const auto& failure = document.save_failure();
    return {system.launch.autosave_timing, system.launch.default_selection_behavior,
            system.launch.locale,          system.today,
            system.timezone.zone(),        failure ? std::optional(failure->kind) : std::nullopt};
}

bool refuses_writes(workspace_sync::conductor::WorkspaceConductorSyncStatus status) {
    using Status = workspace_sync::conductor::WorkspaceConductorSyncStatus;
    return status == Status::DiskFull || status == Status::CannotSave;
}

}  // namespace

Command ReadyActiveModel::handle_activity(ActivityEvent event, const ReadyContext& context) {
    if (auto* sidebar = orvella::get_if<ActivityEvent::SidebarContacts>(&event.value)) {
        return handle_sidebar(std::move(sidebar->event));
    }
    const auto& system = context.system;
    ConductorWorkspaceStore store(conductor_, avatars_, context.encrypted, system.today,
                                  system.timezone.zone());
    if (auto* edit = avatar_edit_of(event)) {
        return edit_picture(std::move(*edit), store);
    }
    const auto generation = conductor_.document().edit_generation();
    auto command = activity_
                       .update_with_settings(std::move(event), store,
                                             activity_settings(system, conductor_.document()))
                       .map(lift_ready_activity);
    if (auto* active = activity_.active()) {
        const auto changed = conductor_.document().edit_generation();
        active->unstored.stamp(changed != generation, changed);
    }
    // A commit may have finished onboarding: the active workspace takes over in this update. The
    // activity's own command already asks for what the change needs drawn.
    reconcile_activity_stage_with_document(system);
    return command;
}

Command ReadyActiveModel::follow_save_outcome(std::uint64_t take_backs_before,
                                              const ReadyContext& context) {
    auto& document = conductor_.document();
    auto* active = activity_.active();
    if (active == nullptr) {
        if (!document.save_failure()) {
            activity_.settle_unsaved_finish();
        }
        return retry_onboarding_pictures(context);
    }
    if (finished_review_ && finished_review_->second <= document.stored_generation()) {
        finished_review_.reset();
    }
    if (document.take_backs() != take_backs_before && document.save_failure() &&
        document.cache().document().stage == documents::workspace::Stage::Onboarding) {
        // The finish was taken back: its review step says so, to finish again.
        auto review = finished_review_
                          ? std::move(finished_review_->first)
                          : workspace_activity::onboard::review::ReviewScreen::from_workspace(
                                context.system.launch.locale);
        finished_review_.reset();
        const auto reason = document.save_failure()->kind;
        auto kept = active->unstored.take_kept();
        activity_ = workspace_activity::activity::WorkspaceActivity::finish_taken_back(
            std::move(review), reason);
        // A picture the disk refused since the finish goes back to the steps with it.
        for (auto& command : kept.commands) {
            if (auto* picture = orvella::get_if<workspace_activity::active::KeptCommand::Picture>(
                    &command.value)) {
                activity_.onboarding()->keep_refused_picture({std::move(picture->edit), reason});
            }
        }
        return effects::render<ReadyActiveModelEvent>();
    }
    active->unstored.forget_stored(document.stored_generation());
    auto command = Command::done();
    // A save the disk refused, or another file it did not take, until a write reaches it.
    const bool refusing = document.save_failure() || refuses_writes(conductor_.sync_status());
    if (document.take_backs() != take_backs_before && document.save_failure()) {
        active->take_back_unstored(document.save_failure()->kind);
        command.append(effects::render<ReadyActiveModelEvent>());
    } else if (!refusing && active->unstored.kept().empty()) {
        active->settle_unsaved_notice();
    }
    if (!refusing && !active->unstored.kept().empty()) {
        // Stored with the save the flush that follows makes. While the disk refuses, its retries
        // save the document as it stands (or probe the disk): what is kept stays out of it.
        const auto& system = context.system;
        ConductorWorkspaceStore store(conductor_, avatars_, context.encrypted, system.today,
                                      system.timezone.zone());
        const auto generation = document.edit_generation();
        auto pictures = workspace_activity::activity_commits::store_kept_changes(*active, store);
        if (document.edit_generation() != generation) {
            command.append(effects::render<ReadyActiveModelEvent>());
        }
        active->unstored.stamp(document.edit_generation() != generation,
                               document.edit_generation());
        for (auto& picture : pictures) {
            command.append(edit_picture(std::move(picture), store));
        }
    }
    return command;
}

Command ReadyActiveModel::edit_picture(workspace_activity::avatar::AvatarEvent edit,
                                       ConductorWorkspaceStore& store) {
    auto* active = activity_.active();
    const auto& document = conductor_.document();
    const auto generation = document.edit_generation();
    auto kept = edit;
    auto started = store.update_workspace_avatar(std::move(edit));
    if (started.trace) {
        // Kept once its files are stored and the document names it, or once they are refused.
        screen_picture_.emplace(*started.trace, std::move(kept));
    } else if (active != nullptr && document.edit_generation() != generation) {
        // An onboarding's refused save takes back no step's edit: only a screen's is noted.
        active->unstored.note({workspace_activity::active::UnstoredChange::Formless{
            {workspace_activity::active::KeptCommand::Picture{std::move(kept)}}}});
        active->unstored.stamp(true, document.edit_generation());
    }
    return std::move(started.command).map(lift_ready_avatar);
}

Command ReadyActiveModel::retry_onboarding_pictures(const ReadyContext& context) {
    auto* onboarding = activity_.onboarding();
    if (onboarding == nullptr || onboarding->refused_pictures().empty() ||
        conductor_.document().save_failure() || refuses_writes(conductor_.sync_status())) {
        return Command::done();
    }
    const auto& system = context.system;
    ConductorWorkspaceStore store(conductor_, avatars_, context.encrypted, system.today,
                                  system.timezone.zone());
    // No longer told while tried; a refusal keeps it again.
    auto command = effects::render<ReadyActiveModelEvent>();
    for (auto& picture : onboarding->take_refused_pictures()) {
        command.append(edit_picture(std::move(picture.edit), store));
    }
    return command;
}

void ReadyActiveModel::settle_screen_picture(const avatar::AvatarSettled& settled, bool named) {
    if (!screen_picture_ || screen_picture_->first != settled.trace) {
        return;
    }
    auto edit = std::move(screen_picture_->second);
    screen_picture_.reset();
    auto* active = activity_.active();
    if (active == nullptr) {
        auto* onboarding = activity_.onboarding();
        if (onboarding != nullptr && !named && settled.refused_by_disk) {
            // Told on the step that lists its owner; set again once the disk takes writes.
            onboarding->keep_refused_picture({std::move(edit), *settled.refused_by_disk});
            conductor_.note_refused_write(*settled.refused_by_disk);
        }
        return;
    }
    if (named) {
        active->unstored.note({workspace_activity::active::UnstoredChange::Formless{
            {workspace_activity::active::KeptCommand::Picture{std::move(edit)}}}});
        active->unstored.stamp(true, conductor_.document().edit_generation());
    } else if (settled.refused_by_disk) {
        // Nothing claims the picture saved; the disk is tried until it takes a write.
        active->keep_refused_picture(std::move(edit), *settled.refused_by_disk);
        conductor_.note_refused_write(*settled.refused_by_disk);
    }
}

Command ReadyActiveModel::handle_sidebar(workspace_activity::activity::SidebarContactsEvent event) {
    using Sidebar = workspace_activity::activity::SidebarContactsEvent;
    orvella::visit(
        Overloaded{
            [&](Sidebar::Filter& filter) {
                contacts_filter_ = std::move(filter.filter);
                contacts_search_ = {contacts_filter_.search ? contacts_filter_.search->value : "",
                                    forms::forms::text::content::ContentSource::System};
            },
            // Another group, state or search shows a new list: it starts from the top, unpaged.
            [&](Sidebar::SelectGroup& group) {
                contacts_filter_.group = group.group;
                contacts_filter_.pagination = {};
            },
            [&](Sidebar::SelectLifecycle& lifecycle) {
                contacts_filter_.lifecycle = lifecycle.lifecycle;
                contacts_filter_.pagination = {};
            },
            // The field keeps what the user typed; the filter searches for it without the spaces
            // around it, and not at all for spaces alone.
            [&](Sidebar::Search& search) {
                contacts_filter_ =
                    std::move(contacts_filter_)
                        .with_search(primitives::string::NonEmptyString::from_optional(
                            workspace_activity::trimmed_text(search.text.value)));
                contacts_search_ = std::move(search.text);
                contacts_filter_.pagination = {};
            },
        },
        event.value);
    return effects::render<ReadyActiveModelEvent>();
}

Command ReadyActiveModel::handle_avatar(avatar::AvatarEvent event, const ReadyContext& context) {
    ConductorWorkspaceStore store(conductor_, avatars_, context.encrypted, context.system.today,
                                  context.system.timezone.zone());
    const auto generation = conductor_.document().edit_generation();
    auto updated =
        avatars_.update(std::move(event), local_client_scope_.workspace_directory(), store);
    if (updated.stored) {
        conductor_.accept_prepared_asset_material(std::move(*updated.stored));
    }
    auto command = std::move(updated.command).map(lift_ready_avatar);
    if (updated.settled) {
        settle_screen_picture(*updated.settled,
                              conductor_.document().edit_generation() != generation);
        command.append(settle_avatar_answer(*updated.settled));
    }
    return command;
}

}  // namespace orvella::model::initialized::authenticated::active::ready
