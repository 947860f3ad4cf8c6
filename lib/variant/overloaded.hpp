// Overloaded{lambdas...}: one visitor for orvella::visit built from one lambda per case, so a case
// without its lambda fails to compile instead of falling through to a catch-all. Cases answered
// alike are named together: [&](OneOf<A, B> auto& ignored) { … }.
#pragma once

#include <type_traits>

namespace orvella {

template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};

// clang 14 does not deduce aggregate template arguments on its own.
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

template <class T, class... Cases>
concept OneOf = (std::is_same_v<std::remove_cvref_t<T>, Cases> || ...);

}  // namespace orvella
