// The small window in which the application asks the person for one value an intent needs: the
// question, a field for its kind of value (a list to pick from, a day, a line of text) and the
// buttons to answer or cancel. It comes to the front over whatever else shows.
#pragma once

#include <functional>
#include <optional>

#include "app/desktop/OrvellaKit/Intents/parameter_question.hpp"

namespace orvella::kit::intents {

// Calls `answered` once the person closes the window: with the value, or none when they cancelled
// or closed it. The function returned closes the window without calling `answered`.
std::function<void()> show_question(Question question,
                                    std::function<void(std::optional<QString>)> answered);

}  // namespace orvella::kit::intents
