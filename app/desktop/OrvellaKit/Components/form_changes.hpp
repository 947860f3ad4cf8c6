// Whether the person has changed a form since it was first drawn: each field's value as the form
// first showed it, against the value the latest model gives it. Only values count (the text, the
// choices and reaction picked, the date, the repetition, the picture), not labels or messages, so
// a render that only says something new of an untouched field is no change.
#pragma once

#include <map>

#include "app/core/view/components/form/form.hpp"

namespace orvella::kit {

class FormChanges {
  public:
    // True once some field's value differed from its first; stays true. A field that appears
    // later is compared with its own first value.
    bool changed(const view::components::form::FormViewModel& form);

  private:
    std::map<view::components::form::FormFieldId, view::components::form::FormFieldViewModel>
        first_;
    bool changed_ = false;
};

}  // namespace orvella::kit
