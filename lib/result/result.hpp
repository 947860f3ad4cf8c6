// orvella::Result<T, E>: a value or an error, with the interface of std::expected plus the
// monadic operations. std::expected is not usable here: clang cannot compile libstdc++ 12's
// <expected>, and the fuzz targets are built with clang.
#pragma once

#include <concepts>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "lib/variant/variant.hpp"

namespace orvella {

// The error arm of a Result; `return Unexpected{error};` fails a function.
template <class E>
class Unexpected {
  public:
    template <class U = E>
    requires std::constructible_from<E, U>
    constexpr explicit Unexpected(U&& error) : error_(std::forward<U>(error)) {}

    constexpr const E& error() const& noexcept { return error_; }
    constexpr E& error() & noexcept { return error_; }
    // By value, as every rvalue accessor here: a reference into a temporary dies with it.
    constexpr E error() && noexcept(std::is_nothrow_move_constructible_v<E>) {
        return std::move(error_);
    }

    // Constexpr whenever E's own comparison is: a defaulted comparison is so implicitly, and clang
    // refuses an explicit constexpr here for an E whose == is not.
    friend bool operator==(const Unexpected&, const Unexpected&) = default;

  private:
    E error_;
};

template <class E>
Unexpected(E) -> Unexpected<E>;

// Reading the wrong arm of a Result is a programming error.
class BadResultAccess : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

template <class T, class E>
class Result;

namespace detail {

template <class R>
struct IsResult : std::false_type {};
template <class T, class E>
struct IsResult<Result<T, E>> : std::true_type {};

template <class F, class... Args>
using Returned = std::remove_cvref_t<std::invoke_result_t<F, Args...>>;

// A value a Result<T, E> can be made from: anything T is constructible from, other than the
// Result itself, its error arm or the in-place tag.
template <class U, class T, class E, class Self>
concept ValueFor = std::constructible_from<T, U> && !std::same_as<std::remove_cvref_t<U>, Self> &&
                   !std::same_as<std::remove_cvref_t<U>, Unexpected<E>> &&
                   !std::same_as<std::remove_cvref_t<U>, std::in_place_t>;

}  // namespace detail

template <class T, class E>
class [[nodiscard]] Result {
  public:
    using value_type = T;
    using error_type = E;

    constexpr Result() requires std::default_initializable<T> : storage_(std::in_place_index<0>) {}

    // Implicit, as std::expected's: a function returning Result can return a plain value.
    template <detail::ValueFor<T, E, Result> U = T>
    constexpr Result(U&& value)  // NOLINT(google-explicit-constructor)
        : storage_(std::in_place_index<0>, std::forward<U>(value)) {}

    template <class G>
    requires std::constructible_from<E, const G&>
    constexpr Result(const Unexpected<G>& error)  // NOLINT(google-explicit-constructor)
        : storage_(std::in_place_index<1>, error.error()) {}

    template <class G>
    requires std::constructible_from<E, G>
    constexpr Result(Unexpected<G>&& error)  // NOLINT(google-explicit-constructor)
        : storage_(std::in_place_index<1>, std::move(error).error()) {}

    template <class... Args>
    constexpr explicit Result(std::in_place_t, Args&&... args)
        : storage_(std::in_place_index<0>, std::forward<Args>(args)...) {}

    constexpr bool has_value() const noexcept { return storage_.index() == 0; }
    constexpr explicit operator bool() const noexcept { return has_value(); }

    constexpr T& value() & { return checked_value(*this); }
    constexpr const T& value() const& { return checked_value(*this); }
    // The rvalue accessors move the value out: a reference into a temporary Result would dangle
    // once the full expression ends, as in `for (auto& x : make().value())`.
    constexpr T value() && { return std::move(checked_value(*this)); }

    constexpr E& error() & { return checked_error(*this); }
    constexpr const E& error() const& { return checked_error(*this); }
    constexpr E error() && { return std::move(checked_error(*this)); }

    constexpr T& operator*() & { return value(); }
    constexpr const T& operator*() const& { return value(); }
    constexpr T operator*() && { return std::move(*this).value(); }
    constexpr T* operator->() { return &value(); }
    constexpr const T* operator->() const { return &value(); }

    template <class U>
    constexpr T value_or(U&& fallback) const& {
        return has_value() ? orvella::get<0>(storage_) : static_cast<T>(std::forward<U>(fallback));
    }
    template <class U>
    constexpr T value_or(U&& fallback) && {
        return has_value() ? std::move(orvella::get<0>(storage_))
                           : static_cast<T>(std::forward<U>(fallback));
    }

    // f: T -> Result<U, E>
    template <class F>
    constexpr auto and_then(F&& f) && {
        using R = detail::Returned<F, T&&>;
        static_assert(detail::IsResult<R>::value, "and_then needs a function returning a Result");
        if (has_value()) {
            return std::invoke(std::forward<F>(f), std::move(orvella::get<0>(storage_)));
        }
        return R(Unexpected<E>(std::move(orvella::get<1>(storage_))));
    }
    template <class F>
    constexpr auto and_then(F&& f) const& {
        using R = detail::Returned<F, const T&>;
        static_assert(detail::IsResult<R>::value, "and_then needs a function returning a Result");
        if (has_value()) {
            return std::invoke(std::forward<F>(f), orvella::get<0>(storage_));
        }
        return R(Unexpected<E>(orvella::get<1>(storage_)));
    }

    // f: T -> U
    template <class F>
    constexpr auto transform(F&& f) && {
        using U = detail::Returned<F, T&&>;
        if (!has_value()) {
            return Result<U, E>(Unexpected<E>(std::move(orvella::get<1>(storage_))));
        }
        if constexpr (std::is_void_v<U>) {
            std::invoke(std::forward<F>(f), std::move(orvella::get<0>(storage_)));
            return Result<U, E>();
        } else {
            return Result<U, E>(std::in_place, std::invoke(std::forward<F>(f),
                                                           std::move(orvella::get<0>(storage_))));
        }
    }
    template <class F>
    constexpr auto transform(F&& f) const& {
        return Result(*this).transform(std::forward<F>(f));
    }

    // f: E -> Result<T, G>
    template <class F>
    constexpr auto or_else(F&& f) && {
        using R = detail::Returned<F, E&&>;
        static_assert(detail::IsResult<R>::value, "or_else needs a function returning a Result");
        if (has_value()) {
            return R(std::in_place, std::move(orvella::get<0>(storage_)));
        }
        return std::invoke(std::forward<F>(f), std::move(orvella::get<1>(storage_)));
    }

    // f: E -> G
    template <class F>
    constexpr auto transform_error(F&& f) && {
        using G = detail::Returned<F, E&&>;
        if (has_value()) {
            return Result<T, G>(std::in_place, std::move(orvella::get<0>(storage_)));
        }
        return Result<T, G>(
            Unexpected<G>(std::invoke(std::forward<F>(f), std::move(orvella::get<1>(storage_)))));
    }

    friend constexpr bool operator==(const Result&, const Result&) = default;

  private:
    template <class Self>
    static constexpr auto& checked_value(Self& self) {
        if (!self.has_value()) {
            throw BadResultAccess("value() on a failed Result");
        }
        return orvella::get<0>(self.storage_);
    }
    template <class Self>
    static constexpr auto& checked_error(Self& self) {
        if (self.has_value()) {
            throw BadResultAccess("error() on a successful Result");
        }
        return orvella::get<1>(self.storage_);
    }

    Variant<T, E> storage_;
};

// Result<void, E>: success carries nothing.
template <class E>
class [[nodiscard]] Result<void, E> {
  public:
    using value_type = void;
    using error_type = E;

    constexpr Result() = default;

    template <class G>
    requires std::constructible_from<E, const G&>
    constexpr Result(const Unexpected<G>& error)  // NOLINT(google-explicit-constructor)
        : error_(std::in_place_index<1>, error.error()) {}

    template <class G>
    requires std::constructible_from<E, G>
    constexpr Result(Unexpected<G>&& error)  // NOLINT(google-explicit-constructor)
        : error_(std::in_place_index<1>, std::move(error).error()) {}

    constexpr explicit Result(std::in_place_t) {}

    constexpr bool has_value() const noexcept { return error_.index() == 0; }
    constexpr explicit operator bool() const noexcept { return has_value(); }

    constexpr void value() const {
        if (!has_value()) {
            throw BadResultAccess("value() on a failed Result");
        }
    }
    constexpr const E& error() const& { return checked_error(); }
    constexpr E error() && { return std::move(const_cast<E&>(checked_error())); }

    // f: () -> Result<U, E>
    template <class F>
    constexpr auto and_then(F&& f) && {
        using R = detail::Returned<F>;
        static_assert(detail::IsResult<R>::value, "and_then needs a function returning a Result");
        if (has_value()) {
            return std::invoke(std::forward<F>(f));
        }
        return R(Unexpected<E>(std::move(orvella::get<1>(error_))));
    }

    // f: () -> U
    template <class F>
    constexpr auto transform(F&& f) && {
        using U = detail::Returned<F>;
        if (!has_value()) {
            return Result<U, E>(Unexpected<E>(std::move(orvella::get<1>(error_))));
        }
        if constexpr (std::is_void_v<U>) {
            std::invoke(std::forward<F>(f));
            return Result<U, E>();
        } else {
            return Result<U, E>(std::in_place, std::invoke(std::forward<F>(f)));
        }
    }

    // f: E -> Result<void, G>
    template <class F>
    constexpr auto or_else(F&& f) && {
        using R = detail::Returned<F, E&&>;
        static_assert(detail::IsResult<R>::value, "or_else needs a function returning a Result");
        if (has_value()) {
            return R();
        }
        return std::invoke(std::forward<F>(f), std::move(orvella::get<1>(error_)));
    }

    // f: E -> G
    template <class F>
    constexpr auto transform_error(F&& f) && {
        using G = detail::Returned<F, E&&>;
        if (has_value()) {
            return Result<void, G>();
        }
        return Result<void, G>(
            Unexpected<G>(std::invoke(std::forward<F>(f), std::move(orvella::get<1>(error_)))));
    }

    friend constexpr bool operator==(const Result&, const Result&) = default;

  private:
    constexpr const E& checked_error() const {
        if (has_value()) {
            throw BadResultAccess("error() on a successful Result");
        }
        return orvella::get<1>(error_);
    }

    // std::monostate marks success, so E may itself be default-constructible.
    Variant<std::monostate, E> error_;
};

}  // namespace orvella
