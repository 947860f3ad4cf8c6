// Stored tasks. The task reference is a map {"Schedule": individual} or {"Journal": occurrence
// id text}.
#pragma once

#include <string_view>

#include "app/core/documents/surgeon/field_io.hpp"
#include "app/core/documents/work/task.hpp"

namespace orvella::documents::surgeon {

namespace work::task_reference {
using documents::work::task::TaskReference;
// "Schedule" is looked for first, so a map holding both variants reads as a schedule task.
Hydrated<TaskReference> hydrate(const crdt::Document& document, crdt::ObjectId map,
                                std::string_view key);
// A schedule task's stored individual is edited in place only when it names the same
// individual; otherwise a new value replaces it, so another contact's map is never edited.
WriteResult reconcile(const TaskReference& reference, const Slot& slot);
}  // namespace work::task_reference

namespace tasks {
using documents::work::task::TaskDocument;
Hydrated<TaskDocument> hydrate_task(const crdt::Document& document, crdt::ObjectId map,
                                    std::string_view key);
WriteResult reconcile_task(const TaskDocument& task, const Slot& slot);
}  // namespace tasks

}  // namespace orvella::documents::surgeon
