// The members of wire::Boxed, for the one file per boxed type that instantiates them.
#pragma once

#include <memory>
#include <utility>

#include "lib/wire/boxed.hpp"
#include "lib/wire/detail/decode_walk.hpp"

namespace orvella::wire {

template <class T>
Boxed<T>::Boxed() : value_(std::make_unique<T>(detail::make_blank<T>())) {}

template <class T>
Boxed<T>::Boxed(const T& value) : value_(std::make_unique<T>(value)) {}

template <class T>
Boxed<T>::Boxed(T&& value) : value_(std::make_unique<T>(std::move(value))) {}

template <class T>
Boxed<T>::Boxed(const Boxed& other) : value_(std::make_unique<T>(*other.value_)) {}

template <class T>
Boxed<T>::Boxed(Boxed&& other) noexcept = default;

template <class T>
Boxed<T>& Boxed<T>::operator=(const Boxed& other) {
    if (this != &other) {
        value_ = std::make_unique<T>(*other.value_);
    }
    return *this;
}

template <class T>
Boxed<T>& Boxed<T>::operator=(Boxed&& other) noexcept = default;

template <class T>
Boxed<T>::~Boxed() = default;

template <class T>
bool Boxed<T>::operator==(const Boxed& other) const {
    return *value_ == *other.value_;
}

}  // namespace orvella::wire

// At global scope, in the source file that defines T's codec.
#define ORVELLA_WIRE_BOXED_DEFINE(...) template class orvella::wire::Boxed<__VA_ARGS__>
