// orvella::Variant<Cases...>: one of several value types, with std::variant's interface for what
// this code base uses (get, get_if, holds_alternative, visit, index, emplace, ==).
//
// Why not std::variant: every file that copies, moves, destroys or compares an enumeration
// instantiates libstdc++'s layered storage and visitation tables for it and for every variant
// nested inside, and the events and states here nest them deeply. Copying, moving and comparing
// sixty enumerations of eight cases took g++ 12 about 25 CPU-seconds with std::variant and about
// one second with this class, whose special members are a single fold over the cases.
//
// Differences from std::variant, none of which this code base relies on:
// - a value converts to the case of exactly its type, or else to the one case it implicitly
//   converts to; no overload resolution among the cases;
// - the cases' moves must not throw, so a Variant is never valueless;
// - not usable in constant expressions, and never trivially copyable.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>
#include <variant>

namespace orvella {

template <class... Cases>
class Variant;

namespace variant_detail {

inline constexpr std::size_t npos = static_cast<std::size_t>(-1);

// The index of the one case for which Match holds, or npos when none or several do.
template <bool... Match>
consteval std::size_t sole_index() {
    constexpr bool matches[] = {Match...};
    std::size_t found = npos;
    for (std::size_t i = 0; i < sizeof...(Match); ++i) {
        if (matches[i]) {
            if (found != npos) {
                return npos;
            }
            found = i;
        }
    }
    return found;
}

template <class T, class... Cases>
inline constexpr std::size_t index_of = sole_index<std::is_same_v<T, Cases>...>();

template <class T, class... Cases>
consteval std::size_t checked_index() {
    static_assert(index_of<T, Cases...> != npos, "not exactly one case of the variant");
    return index_of<T, Cases...>;
}

template <class... Sizes>
consteval std::size_t largest(Sizes... sizes) {
    std::size_t most = 0;
    ((most = sizes > most ? sizes : most), ...);
    return most;
}

// The case a value of type T becomes: its own type, or else the one case T converts to.
template <class T, class... Cases>
consteval std::size_t converting_index() {
    constexpr std::size_t exact = index_of<std::remove_cvref_t<T>, Cases...>;
    if constexpr (exact != npos) {
        return exact;
    } else {
        return sole_index<std::is_convertible_v<T, Cases>...>();
    }
}

// The I-th type of a pack, found by overload resolution rather than by recursion.
template <std::size_t I, class T>
struct Indexed {
    using type = T;
};

template <class Indices, class... Cases>
struct IndexedAll;

template <std::size_t... I, class... Cases>
struct IndexedAll<std::index_sequence<I...>, Cases...> : Indexed<I, Cases>... {};

template <std::size_t I, class T>
Indexed<I, T> pick(const Indexed<I, T>&);

template <std::size_t I, class... Cases>
using Nth = typename decltype(pick<I>(
    std::declval<IndexedAll<std::index_sequence_for<Cases...>, Cases...>>()))::type;

// The same qualifiers and value category as From, on To.
template <class From, class To>
using Like = std::conditional_t<
    std::is_lvalue_reference_v<From>,
    std::conditional_t<std::is_const_v<std::remove_reference_t<From>>, const To&, To&>,
    std::conditional_t<std::is_const_v<std::remove_reference_t<From>>, const To&&, To&&>>;

template <class T>
inline constexpr bool is_variant = false;
template <class... Cases>
inline constexpr bool is_variant<Variant<Cases...>> = true;

template <class T>
concept AnyVariant = is_variant<std::remove_cvref_t<T>>;

// A value, other than a Variant of these cases, that becomes exactly one of them. The Variant test
// comes first so that copying a Variant never asks which case it converts to.
template <class T, class... Cases>
concept OneCaseOf = !std::is_same_v<std::remove_cvref_t<T>, Variant<Cases...>> &&
                    (converting_index<T, Cases...>() != npos);

}  // namespace variant_detail

template <class... Cases>
class Variant {
    static_assert(sizeof...(Cases) > 0 && sizeof...(Cases) < 256);

  public:
    static constexpr std::size_t size = sizeof...(Cases);

    // The index of case T, for the functions below that name a case by its type.
    template <class T>
    static constexpr std::size_t index_of = variant_detail::checked_index<T, Cases...>();

    template <std::size_t I>
    using Case = variant_detail::Nth<I, Cases...>;

    // The case a value of type T becomes.
    template <class T>
    static constexpr std::size_t case_for = variant_detail::converting_index<T, Cases...>();

    Variant() noexcept(std::is_nothrow_default_constructible_v<Case<0>>) requires
        std::is_default_constructible_v<Case<0>> {
        ::new (storage()) Case<0>();
    }

    template <variant_detail::OneCaseOf<Cases...> T>
    Variant(T&& value)  // NOLINT(google-explicit-constructor): a case is its enumeration's value
        : index_(static_cast<unsigned char>(case_for<T>)) {
        ::new (storage()) Case<case_for<T>>(std::forward<T>(value));
    }

    template <std::size_t I, class... Args>
    explicit Variant(std::in_place_index_t<I>, Args&&... args)
        : index_(static_cast<unsigned char>(I)) {
        ::new (storage()) Case<I>(std::forward<Args>(args)...);
    }

    template <class T, class... Args, std::size_t I = variant_detail::index_of<T, Cases...>>
    requires(I != variant_detail::npos) explicit Variant(std::in_place_type_t<T>, Args&&... args)
        : index_(static_cast<unsigned char>(I)) {
        ::new (storage()) T(std::forward<Args>(args)...);
    }

    Variant(const Variant& other) requires(std::is_copy_constructible_v<Cases>&&...)
        : index_(other.index_) {
        other.for_case(
            [&]<std::size_t I>() { ::new (storage()) Case<I>(*other.template at<I>()); });
    }

    Variant(Variant&& other) noexcept requires(std::is_move_constructible_v<Cases>&&...)
        : index_(other.index_) {
        construct_from(std::move(other));
    }

    Variant& operator=(const Variant& other) requires(std::is_copy_constructible_v<Cases>&&...) {
        if (this != &other) {
            Variant copy(other);
            destroy();
            index_ = copy.index_;
            construct_from(std::move(copy));
        }
        return *this;
    }

    Variant& operator=(Variant&& other) noexcept
        requires(std::is_move_constructible_v<Cases>&&...) {
        if (this != &other) {
            destroy();
            index_ = other.index_;
            construct_from(std::move(other));
        }
        return *this;
    }

    template <variant_detail::OneCaseOf<Cases...> T>
    Variant& operator=(T&& value) {
        emplace<case_for<T>>(std::forward<T>(value));
        return *this;
    }

    ~Variant() { destroy(); }

    std::size_t index() const noexcept { return index_; }

    template <std::size_t I, class... Args>
    Case<I>& emplace(Args&&... args) {
        // Built aside first, so the held case survives a constructor that throws, and arguments
        // that refer into the held case (`value = get<A>(value).next`) are read before it goes.
        Case<I> value(std::forward<Args>(args)...);
        destroy();
        index_ = static_cast<unsigned char>(I);
        return *::new (storage()) Case<I>(std::move(value));
    }

    template <class T, class... Args, std::size_t I = variant_detail::index_of<T, Cases...>>
    requires(I != variant_detail::npos) T& emplace(Args&&... args) {
        return emplace<I>(std::forward<Args>(args)...);
    }

    // The held case as case I, unchecked: for the functions below, which check the index first.
    template <std::size_t I>
    Case<I>* at() noexcept {
        return std::launder(reinterpret_cast<Case<I>*>(storage()));
    }
    template <std::size_t I>
    const Case<I>* at() const noexcept {
        return std::launder(reinterpret_cast<const Case<I>*>(storage()));
    }

    // Calls action.template operator()<I>() for the held case's index I.
    template <class Action>
    void for_case(Action&& action) const {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            static_cast<void>(((index_ == I && (action.template operator()<I>(), true)) || ...));
        }
        (std::index_sequence_for<Cases...>());
    }

  private:
    void* storage() noexcept { return storage_; }
    const void* storage() const noexcept { return storage_; }

    void construct_from(Variant&& other) noexcept {
        other.for_case([&]<std::size_t I>() {
            static_assert(std::is_nothrow_move_constructible_v<Case<I>>,
                          "a case whose move throws could leave the variant without a value");
            ::new (storage()) Case<I>(std::move(*other.template at<I>()));
        });
    }

    void destroy() noexcept {
        if constexpr (!(std::is_trivially_destructible_v<Cases> && ...)) {
            for_case([&]<std::size_t I>() { at<I>()->~Case<I>(); });
        }
    }

    alignas(Cases...) std::byte storage_[variant_detail::largest(sizeof(Cases)...)];
    unsigned char index_ = 0;
};

// Constexpr only so the defaulted comparisons of records holding a Variant may be; a Variant is
// never compared in a constant expression. A template outside the class, as g++ 12 leaves a
// friend defined inside a class template undefined when only a defaulted comparison uses it.
template <class... Cases>
constexpr bool operator==(const Variant<Cases...>& left, const Variant<Cases...>& right) {
    bool equal = left.index() == right.index();
    if (equal) {
        left.for_case(
            [&]<std::size_t I>() { equal = *left.template at<I>() == *right.template at<I>(); });
    }
    return equal;
}

template <class V>
inline constexpr std::size_t variant_size_v = std::remove_cvref_t<V>::size;

template <std::size_t I, class V>
using variant_alternative_t = typename std::remove_cvref_t<V>::template Case<I>;

template <class T, class... Cases>
bool holds_alternative(const Variant<Cases...>& variant) noexcept {
    return variant.index() == Variant<Cases...>::template index_of<T>;
}

template <std::size_t I, class... Cases>
auto* get_if(Variant<Cases...>* variant) noexcept {
    return variant != nullptr && variant->index() == I ? variant->template at<I>() : nullptr;
}
template <std::size_t I, class... Cases>
auto* get_if(const Variant<Cases...>* variant) noexcept {
    return variant != nullptr && variant->index() == I ? variant->template at<I>() : nullptr;
}
template <class T, class... Cases>
T* get_if(Variant<Cases...>* variant) noexcept {
    return get_if<Variant<Cases...>::template index_of<T>>(variant);
}
template <class T, class... Cases>
const T* get_if(const Variant<Cases...>* variant) noexcept {
    return get_if<Variant<Cases...>::template index_of<T>>(variant);
}

// The held case, by index or type; std::bad_variant_access when another case is held. An rvalue
// Variant gives its case by value, moved out, so no reference outlives a temporary Variant.
template <std::size_t I, variant_detail::AnyVariant V>
decltype(auto) get(V&& variant) {
    using Case = variant_alternative_t<I, V>;
    if (variant.index() != I) {
        throw std::bad_variant_access();
    }
    if constexpr (std::is_lvalue_reference_v<V>) {
        return static_cast<variant_detail::Like<V&&, Case>>(*variant.template at<I>());
    } else {
        return Case(std::move(*variant.template at<I>()));
    }
}
template <class T, variant_detail::AnyVariant V>
decltype(auto) get(V&& variant) {
    return get<std::remove_cvref_t<V>::template index_of<T>>(std::forward<V>(variant));
}

// Calls visitor with the held case; every case's call must return the same type.
template <class Visitor, variant_detail::AnyVariant V, class Plain = std::remove_cvref_t<V>>
decltype(auto) visit(Visitor&& visitor, V&& variant) {
    using Returned =
        std::invoke_result_t<Visitor, variant_detail::Like<V&&, typename Plain::template Case<0>>>;
    return [&]<std::size_t... I>(std::index_sequence<I...>)->Returned {
        using Call = Returned (*)(Visitor&&, V &&);
        static_assert(
            (std::is_same_v<
                 Returned,
                 std::invoke_result_t<
                     Visitor, variant_detail::Like<V&&, typename Plain::template Case<I>>>> &&
             ...),
            "every case's call must return the same type");
        static constexpr Call calls[] = {+[](Visitor&& v, V&& held) -> Returned {
            return std::invoke(
                std::forward<Visitor>(v),
                static_cast<variant_detail::Like<V&&, typename Plain::template Case<I>>>(
                    *held.template at<I>()));
        }...};
        return calls[variant.index()](std::forward<Visitor>(visitor), std::forward<V>(variant));
    }
    (std::make_index_sequence<Plain::size>());
}

}  // namespace orvella
