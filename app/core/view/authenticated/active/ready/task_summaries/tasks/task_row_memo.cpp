/*
 * Keeps built rows in slots and hands them out again while their revision and avatar still fit. A
 * render calls start() first, which drops what the new context makes stale, then rows(), which for
 * each listed task reuses the row at its slot, moves an equal schedule row from another slot, or
 * builds a new one. Changes to a slot go through replace(), which keeps the slot index in step and
 * sets displaced schedule rows aside for the rest of the call.
 */
#include "app/core/view/authenticated/active/ready/task_summaries/tasks/task_row_memo.hpp"

#include <memory>
#include <optional>
#include <utility>

#include "app/core/domain/profile/task.hpp"
#include "app/core/domain/workspace/reader.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::tasks {

namespace {

using domain::profile::TaskProfile;
using ::orvella::workspace_activity::screens::tasks::ListedTask;

const avatar::AvatarStatusViewModel& avatar_of(const RowContext& context, const TaskProfile& task) {
    using documents::people::individual::IndividualId;
    if (const auto* contact = get_if<IndividualId::Contact>(&task.individual.individual_id.value)) {
        return context.avatars.contact(contact->id);
    }
    return context.avatars.user;
}

}  // namespace

void TaskRowMemo::start(const RowContext& context) {
    // Each of these goes into the row itself: the day into relative labels, the locale into texts,
    // the zone into the completion day, `scoped` into the open command. On the first call `today_`
    // is empty and so differs.
    if (today_ != context.today || locale_ != context.locale || scoped_ != context.scoped ||
        zone_ != context.time_zone) {
        // Cleared together, since the index holds positions in `kept_`.
        kept_.clear();
        schedule_slots_.clear();
        today_ = context.today;
        locale_ = context.locale;
        scoped_ = context.scoped;
        zone_ = context.time_zone;
    }
    avatars_changed_ = avatars_ != context.avatars;
    if (avatars_changed_) {
        avatars_ = context.avatars;
    }
}

Result<std::vector<TaskSummaryViewModel>, temporal::error::Error> TaskRowMemo::rows(
    const domain::workspace::WorkspaceReader& reader, const RowContext& context,
    std::span<const ListedTask* const> tasks) {
    std::vector<TaskSummaryViewModel> rows;
    rows.reserve(tasks.size());
    Replaced replaced;
    for (const auto* listed : tasks) {
        const auto& task = *listed->task;
        // Neither kept nor counted in `builds_`.
        if (listed->revision == nullptr) {
            auto row = task_summary_view_model(reader, context, task);
            if (!row) {
                return Unexpected(std::move(row).error());
            }
            if (*row) {
                rows.push_back(std::move(**row));
            }
            continue;
        }
        if (listed->slot >= kept_.size()) {
            kept_.resize(listed->slot + 1);
        }
        if (kept_[listed->slot].revision != *listed->revision) {
            // A list built again places its tasks anew: the rows are found by task, as they were
            // before this render moved any.
            if (const auto* found = earlier(task.task_id, replaced);
                found != nullptr && *found->schedule == task &&
                found->avatar == avatar_of(context, task)) {
                // A copy, as the row found may still stand in its old slot. With A, B in slots 0,
                // 1 relisted as B, A: slot 0 copies B from slot 1 and sets A aside, then slot 1
                // finds A among the replaced, and nothing is built.
                auto moved = *found;
                moved.revision = *listed->revision;
                replace(listed->slot, std::move(moved), replaced);
            }
        }
        const auto& kept = kept_[listed->slot];
        if (kept.revision != *listed->revision ||
            (avatars_changed_ && kept.avatar != avatar_of(context, task))) {
            auto row = task_summary_view_model(reader, context, task);
            if (!row) {
                // The emptied slot has revision 0, which no task has, so the next render builds
                // it.
                replace(listed->slot, {}, replaced);
                return Unexpected(std::move(row).error());
            }
            ++builds_;
            const bool schedule = holds_alternative<domain::profile::TaskProfileDetails::Schedule>(
                task.details.value);
            replace(listed->slot,
                    {*listed->revision, avatar_of(context, task), std::move(*row),
                     schedule ? std::make_shared<const TaskProfile>(task) : nullptr},
                    replaced);
        }
        // `kept` refers to the slot, so this reads the row just put there.
        if (kept.row) {
            rows.push_back(*kept.row);
        }
    }
    return rows;
}

const TaskRowMemo::Kept* TaskRowMemo::earlier(const documents::id::TaskId& task,
                                              const Replaced& replaced) const {
    if (const auto slot = schedule_slots_.find(task); slot != schedule_slots_.end()) {
        return &kept_[slot->second];
    }
    const auto found = replaced.find(task);
    return found == replaced.end() ? nullptr : &found->second;
}

void TaskRowMemo::replace(std::uint32_t slot, Kept next, Replaced& replaced) {
    auto& kept = kept_[slot];
    if (kept.schedule) {
        // Copied before the row is moved from below.
        const auto task = kept.schedule->task_id;
        // After a move two slots can hold the same task; only the one the index names may remove
        // its entry.
        if (const auto at = schedule_slots_.find(task);
            at != schedule_slots_.end() && at->second == slot) {
            schedule_slots_.erase(at);
        }
        replaced.try_emplace(task, std::move(kept));
    }
    kept = std::move(next);
    if (kept.schedule) {
        schedule_slots_.insert_or_assign(kept.schedule->task_id, slot);
    }
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries::tasks
