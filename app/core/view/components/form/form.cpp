/*
 * Wraps a flat list of fields in a form with one untitled section, moving the fields in.
 */
#include "app/core/view/components/form/form.hpp"

#include <utility>

namespace orvella::view::components::form {

FormViewModel FormViewModel::fields(std::vector<FormFieldViewModel> fields) {
    FormViewModel form;
    form.sections.push_back(FormSectionViewModel{std::nullopt, std::nullopt, std::move(fields)});
    return form;
}

}  // namespace orvella::view::components::form
