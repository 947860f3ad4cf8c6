// runtime::EffectPayload: one request or answer of any effect kind, carried through the runtime
// without the runtime knowing the kinds. The typed builders of the effects layer put values in and
// take them out, and the one routing table looks inside; nothing else needs the list of kinds, so
// a state's file includes only the capabilities it uses.
#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

namespace orvella::runtime {

class EffectPayload {
  public:
    EffectPayload() = default;
    EffectPayload(EffectPayload&& other) noexcept
        : kind_(std::exchange(other.kind_, nullptr)), value_(std::move(other.value_)) {}
    EffectPayload& operator=(EffectPayload&& other) noexcept {
        kind_ = std::exchange(other.kind_, nullptr);
        value_ = std::move(other.value_);
        return *this;
    }

    template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, EffectPayload>) static EffectPayload
        of(T&& value) {
        using Value = std::remove_cvref_t<T>;
        return EffectPayload(&kind_tag<Value>, new Value(std::forward<T>(value)), &destroy<Value>);
    }

    bool has_value() const { return value_ != nullptr; }

    template <class T>
    bool holds() const {
        return kind_ == &kind_tag<T>;
    }

    template <class T>
    T* get_if() {
        return holds<T>() ? static_cast<T*>(value_.get()) : nullptr;
    }

    template <class T>
    const T* get_if() const {
        return holds<T>() ? static_cast<const T*>(value_.get()) : nullptr;
    }

  private:
    using Deleter = void (*)(void*);

    // One distinct address per kind; every payload lives and is read inside one binary.
    template <class T>
    static constexpr char kind_tag = 0;

    template <class T>
    static void destroy(void* value) {
        delete static_cast<T*>(value);
    }

    EffectPayload(const void* kind, void* value, Deleter deleter)
        : kind_(kind), value_(value, deleter) {}

    const void* kind_ = nullptr;
    std::unique_ptr<void, Deleter> value_{nullptr, nullptr};
};

}  // namespace orvella::runtime
