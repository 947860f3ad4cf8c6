// A wire value kept behind a pointer and copied deeply. The root event nests every session's
// events several levels deep; held inline, each file that copies, compares or destroys one event
// compiles the variant code of the whole tree. A Boxed subtree costs its holder a call instead:
// its members are only declared here, defined in lib/wire/boxed_impl.hpp and instantiated once,
// with ORVELLA_WIRE_BOXED_DEFINE(T), in the file that instantiates T's codec. A file that defines
// one box sees every box's member definitions: ORVELLA_WIRE_BOXED_DECLARE(T) beside a record
// holding a box keeps such a file from compiling T's box again.
//
// On the wire a Boxed<T> is its T. A moved-from Boxed may only be assigned to or destroyed.
#pragma once

#include <memory>

namespace orvella::wire {

template <class T>
class Boxed {
  public:
    // Holds the value the decoder starts from (for an enumeration, its first case).
    Boxed();
    // Implicit, so a record holding a Boxed keeps its brace initialisation. By reference, so the
    // copy or move of the value is compiled with the other members, not by every caller.
    Boxed(const T& value);  // NOLINT(google-explicit-constructor)
    Boxed(T&& value);       // NOLINT(google-explicit-constructor)
    Boxed(const Boxed& other);
    Boxed(Boxed&& other) noexcept;
    Boxed& operator=(const Boxed& other);
    Boxed& operator=(Boxed&& other) noexcept;
    ~Boxed();

    const T& operator*() const { return *value_; }
    T& operator*() { return *value_; }
    const T* operator->() const { return value_.get(); }
    T* operator->() { return value_.get(); }

    bool operator==(const Boxed& other) const;

  private:
    std::unique_ptr<T> value_;
};

}  // namespace orvella::wire

// At global scope, beside a record that holds a Boxed<T>: T's box is instantiated elsewhere.
#define ORVELLA_WIRE_BOXED_DECLARE(...) extern template class orvella::wire::Boxed<__VA_ARGS__>
