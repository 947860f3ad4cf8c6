// Generated values of any wire type for round-trip tests: together they reach every bridge case
// of the type and of every type inside it, and both ends of every scalar's range. Records vary one
// field at a time around a first value, so the count grows with the sum of the parts, not their
// product. A case whose payload has no value that can cross (only internal cases inside) yields
// none.
//
// `for_each_sample` hands the values over one at a time and keeps none: a big type's values each
// hold a copy of their enclosing first values, so keeping every level's values at once took
// gigabytes for the root view model. `samples` keeps them, for the smaller types a test indexes.
//
// A big type's samples can be generated in a file of their own, as codecs are: declare them where
// tests see the type, so files that nest it do not generate them again:
//   ORVELLA_WIRE_SAMPLES_DECLARE(orvella::model::Event);   // in a test header, at global scope
//   ORVELLA_WIRE_SAMPLES_DEFINE(orvella::model::Event);    // in one test source
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/detail/shape.hpp"

namespace orvella::wire::testing {

// Keeps the converting constructor from hiding the copy constructor.
template <class F, class Sink>
concept OtherThan = !std::same_as<std::remove_cvref_t<F>, Sink>;

// A borrowed callable taking each sample. Not `std::function`: every record field of every type
// hands the generator a lambda of its own, and type-erasing each one into an owning function
// object made the generated code most of a round-trip test's compile.
template <class T>
class SampleSink {
  public:
    template <OtherThan<SampleSink> F>
    SampleSink(F&& callable) noexcept  // NOLINT(google-explicit-constructor): takes a lambda
        : callable_(static_cast<const void*>(std::addressof(callable))),
          call_([](const void* erased, const T& value) {
              (*static_cast<const std::remove_reference_t<F>*>(erased))(value);
          }) {}

    void operator()(const T& value) const { call_(callable_, value); }

  private:
    const void* callable_;
    void (*call_)(const void*, const T&);
};

// Calls `sink` with every sample of T, in a fixed order.
template <class T>
void for_each_sample(const SampleSink<T>& sink);

// The first of T's samples, around which records vary their fields; none when T has no sample.
template <class T>
const std::optional<T>& first_sample();

template <class T>
const std::vector<T>& samples();

namespace detail_samples {

using namespace ::orvella::wire::detail;

// The samples of a scalar or leaf: few and small, so kept as a list.
template <class T>
std::vector<T> scalar_samples() {
    if constexpr (Boolean<T>) {
        return {false, true};
    } else if constexpr (Integer128<T>) {
        return {T{0}, static_cast<T>(~static_cast<UInt128>(0) >> 1)};
    } else if constexpr (Integer<T>) {
        return {T{0}, std::numeric_limits<T>::max(), std::numeric_limits<T>::min()};
    } else if constexpr (Floating<T>) {
        return {T{0}, T{1.5}};
    } else if constexpr (Text<T>) {
        return {std::string(), std::string("abc \xC3\xA9")};
    } else if constexpr (ByteArray<T>) {
        return {{}, {0x00, 0xFF}};
    } else if constexpr (DescribedUnitEnum<T>) {
        return std::vector<T>(UnitEnum<T>::cases.begin(), UnitEnum<T>::cases.end());
    } else {
        // A leaf's default value is valid by contract: decoders build it before filling it in.
        return {T{}};
    }
}

// Kinds whose few samples are kept as a list, tested in the order that settles a type of two kinds.
template <class T>
constexpr bool plain_scalar =
    Boolean<T> || Integer128<T> || Integer<T> || Floating<T> || Text<T> || ByteArray<T>;

template <class T>
constexpr bool plain_leaf = DescribedUnitEnum<T> || ValidatedLeaf<T>;

template <class T>
using BoxedInner = std::remove_cvref_t<decltype(*std::declval<T&>())>;

// The payload enum's first bridge case that has a sample.
template <class T, std::size_t Case = 0>
std::optional<T> first_case() {
    if constexpr (Case == VariantEnum<T>::bridge_cases) {
        return std::nullopt;
    } else {
        using Cases = CasesOf<T>;
        if (const auto& payload = first_sample<orvella::variant_alternative_t<Case, Cases>>()) {
            return T{Cases(std::in_place_index<Case>, *payload)};
        }
        return first_case<T, Case + 1>();
    }
}

template <class T, std::size_t... I>
std::optional<T> first_record(std::index_sequence<I...>) {
    if ((!first_sample<field_type<I, T>>().has_value() || ...)) {
        return std::nullopt;
    }
    return T{*first_sample<field_type<I, T>>()...};
}

template <class T>
std::optional<T> compute_first() {
    if constexpr (plain_scalar<T>) {
        return scalar_samples<T>().front();
    } else if constexpr (List<T> || Optional<T> || Map<T>) {
        return T{};
    } else if constexpr (BoxedValue<T>) {
        const auto& inner = first_sample<BoxedInner<T>>();
        return inner ? std::optional<T>(T(*inner)) : std::nullopt;
    } else if constexpr (plain_leaf<T>) {
        return scalar_samples<T>().front();
    } else if constexpr (PayloadEnum<T>) {
        return first_case<T>();
    } else {
        return first_record<T>(std::make_index_sequence<field_count<T>>());
    }
}

template <class T, std::size_t... I>
void each_case(const SampleSink<T>& sink, std::index_sequence<I...>) {
    using Cases = CasesOf<T>;
    [[maybe_unused]] const auto add = [&]<std::size_t Case>() {
        using Payload = orvella::variant_alternative_t<Case, Cases>;
        for_each_sample<Payload>(
            [&](const Payload& payload) { sink(T{Cases(std::in_place_index<Case>, payload)}); });
    };
    (add.template operator()<I>(), ...);
}

template <class T, std::size_t... I>
void each_record(const SampleSink<T>& sink, std::index_sequence<I...>) {
    const auto& first = first_sample<T>();
    if (!first) {
        return;
    }
    sink(*first);
    [[maybe_unused]] const auto vary = [&]<std::size_t Field>() {
        using Value = field_type<Field, T>;
        bool at_first = true;
        for_each_sample<Value>([&](const Value& value) {
            if (std::exchange(at_first, false)) {
                return;
            }
            T changed = *first;
            field<Field>(changed) = value;
            sink(changed);
        });
    };
    (vary.template operator()<I>(), ...);
}

template <class T>
void each_sample(const SampleSink<T>& sink) {
    if constexpr (plain_scalar<T> || plain_leaf<T>) {
        for (const auto& value : scalar_samples<T>()) {
            sink(value);
        }
    } else if constexpr (List<T>) {
        using Element = typename T::value_type;
        sink(T{});
        T all;
        for_each_sample<Element>([&](const Element& element) { all.push_back(element); });
        sink(all);
    } else if constexpr (Optional<T>) {
        using Value = typename T::value_type;
        sink(T{});
        for_each_sample<Value>([&](const Value& value) { sink(T(value)); });
    } else if constexpr (BoxedValue<T>) {
        using Inner = BoxedInner<T>;
        for_each_sample<Inner>([&](const Inner& value) { sink(T(value)); });
    } else if constexpr (Map<T>) {
        using Key = typename T::key_type;
        using Value = typename T::mapped_type;
        sink(T{});
        std::optional<Key> key;
        std::optional<Value> value;
        for_each_sample<Key>([&](const Key& each) { key = each; });
        for_each_sample<Value>([&](const Value& each) { value = each; });
        if (key && value) {
            sink(T{{*key, *value}});
        }
    } else if constexpr (PayloadEnum<T>) {
        each_case<T>(sink, std::make_index_sequence<VariantEnum<T>::bridge_cases>());
    } else {
        static_assert(Record<T>, "not a wire type");
        each_record<T>(sink, std::make_index_sequence<field_count<T>>());
    }
}

}  // namespace detail_samples

template <class T>
void for_each_sample(const SampleSink<T>& sink) {
    detail_samples::each_sample<T>(sink);
}

template <class T>
const std::optional<T>& first_sample() {
    static const std::optional<T> first = detail_samples::compute_first<T>();
    return first;
}

template <class T>
const std::vector<T>& samples() {
    static const std::vector<T> all = [] {
        std::vector<T> out;
        for_each_sample<T>([&](const T& value) { out.push_back(value); });
        return out;
    }();
    return all;
}

}  // namespace orvella::wire::testing

#define ORVELLA_WIRE_SAMPLES_DECLARE(...)                                      \
    extern template void orvella::wire::testing::for_each_sample<__VA_ARGS__>( \
        const orvella::wire::testing::SampleSink<__VA_ARGS__>&);               \
    extern template const std::optional<__VA_ARGS__>&                          \
    orvella::wire::testing::first_sample<__VA_ARGS__>();                       \
    extern template const std::vector<__VA_ARGS__>& orvella::wire::testing::samples<__VA_ARGS__>()

#define ORVELLA_WIRE_SAMPLES_DEFINE(...)                                \
    template void orvella::wire::testing::for_each_sample<__VA_ARGS__>( \
        const orvella::wire::testing::SampleSink<__VA_ARGS__>&);        \
    template const std::optional<__VA_ARGS__>&                          \
    orvella::wire::testing::first_sample<__VA_ARGS__>();                \
    template const std::vector<__VA_ARGS__>& orvella::wire::testing::samples<__VA_ARGS__>()
