// The text of a task summary's identifier, shown as it is.
#pragma once

#include <string>

namespace orvella::domain::id_value {

struct TaskSummaryIdValue {
    std::string text;
    friend bool operator==(const TaskSummaryIdValue&, const TaskSummaryIdValue&) = default;
};

inline const std::string& to_string(const TaskSummaryIdValue& value) {
    return value.text;
}

}  // namespace orvella::domain::id_value
