// How schedules write their lists of weekdays, months and days of the month.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace orvella::temporal::recurrence {

// The elements' texts in list order: "Monday"; "Monday and Friday"; "Monday, Wednesday and
// Friday" (no comma before "and").
template <class T>
std::string print_elements(const std::vector<T>& elements) {
    std::string text;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) {
            text += i + 1 == elements.size() ? " and " : ", ";
        }
        text += to_string(elements[i]);
    }
    return text;
}

// "[First, Fifteenth]", for logs.
template <class T, class Name>
std::string debug_list(const std::vector<T>& elements, Name name) {
    std::string text = "[";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        text += i > 0 ? ", " : "";
        text += name(elements[i]);
    }
    return text + "]";
}

}  // namespace orvella::temporal::recurrence
