// Overloaded{lambdas...}: one visitor for orvella::visit built from one lambda per case.
#pragma once

namespace orvella::temporal {

template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};

// clang 14 does not deduce aggregate template arguments on its own.
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

}  // namespace orvella::temporal
