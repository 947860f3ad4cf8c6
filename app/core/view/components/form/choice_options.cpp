#include "app/core/view/components/form/choice_options.hpp"

#include <array>
#include <string>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/ownership/ownership.hpp"

namespace orvella::view::components::form {

std::vector<FormChoiceOptionViewModel> owner_choice_options(
    documents::work::action_kind::Owner current, localization::Locale locale,
    const std::function<model::Event(documents::work::action_kind::Owner)>& choose) {
    using documents::work::action_kind::Owner;
    constexpr std::array owners{Owner::Mine, Owner::Theirs};
    std::vector<FormChoiceOptionViewModel> options;
    options.reserve(owners.size());
    for (const Owner owner : owners) {
        options.push_back(FormChoiceOptionViewModel{
            std::string(documents::work::action_kind::to_string(owner)),
            authenticated::active::ready::ownership::owner_label(owner, locale), std::nullopt,
            std::nullopt, owner == current, wire::Boxed<model::Event>(choose(owner))});
    }
    return options;
}

}  // namespace orvella::view::components::form
