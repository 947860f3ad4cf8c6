// Overloaded{lambdas...}: one visitor for std::visit built from one lambda per case.
#pragma once

namespace orvella::temporal {

template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};

}  // namespace orvella::temporal
