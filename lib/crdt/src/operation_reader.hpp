// Reading a change's operations from its canonical bytes, one after another, each checked as it
// is read: for decoding a change whole and for reading its operations again a window at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "lib/crdt/src/byte_io.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/change_encoding.hpp"
#include "lib/crdt/src/uuid_text.hpp"

namespace orvella::crdt::detail {

inline constexpr std::uint8_t action_count = 7;

// A count of items each at least `item_size` bytes long, bounded by what is left.
inline bool read_count(ByteReader& in, std::size_t item_size, std::uint64_t& value) {
    return in.varint(value) && value <= in.remaining() / item_size;
}

inline bool skip_ids(ByteReader& in, std::size_t id_size) {
    std::uint64_t listed = 0;
    return read_count(in, id_size, listed) && in.bytes(listed * id_size).has_value();
}

inline bool skip_strings(ByteReader& in) {
    std::uint64_t strings = 0;
    if (!read_count(in, 1, strings)) {
        return false;
    }
    for (std::uint64_t index = 0; index < strings; ++index) {
        std::uint64_t header = 0;
        if (!in.varint(header) || !in.bytes(header == 0 ? UuidBytes{}.size() : header - 1)) {
            return false;
        }
    }
    return true;
}

// Passes over the fields before the operations unread.
inline bool skip_through_strings(ByteReader& in) {
    std::uint64_t counter = 0;
    return skip_ids(in, ActorId{}.bytes.size()) && in.varint(counter) && in.varint(counter) &&
           skip_ids(in, ChangeHash{}.bytes.size()) && skip_strings(in);
}

// The operations' count, bounded by the bytes left and the counters a change may take.
inline bool read_operation_count(ByteReader& in, std::uint64_t start_counter, std::uint64_t& ops) {
    // An operation takes at least three bytes: action, object and key or element.
    return read_count(in, 3, ops) && ops != 0 && ops <= max_counter - start_counter;
}

// Reads a change's operations one after another, each checked as it is read, for a change of
// `actors` actors and `strings` strings.
class OperationReader {
  public:
    // With `used_again`, marks each string an operation uses after its first use.
    // Reads from where `in` is, on a copy of its own rather than through a reference.
    OperationReader(const ByteReader& in, std::size_t actors, std::size_t strings,
                    std::vector<bool>* used_again = nullptr)
        : in_(in), actors_(actors), strings_(strings), used_again_(used_again) {}

    // Reads the operation of counter `counter`, its overwritten operations appended to `preds`.
    bool read(ChangeOp& op, std::uint64_t counter, LargeVector<ChangeRef>& preds) {
        const auto action = in_.byte();
        if (!action || *action >= action_count) {
            return false;
        }
        op.action = static_cast<OpAction>(*action);
        if (!read_object(op.object, counter)) {
            return false;
        }
        if (is_map_action(op.action)) {
            if (!read_key(op) || !read_preds(op, counter, preds)) {
                return false;
            }
        } else if (!read_ref(op.element, counter) ||
                   (op.action == OpAction::remove_element && op.element.counter == 0)) {
            return false;
        }
        if (op.action == OpAction::put || op.action == OpAction::insert) {
            return read_scalar(op.value);
        }
        return true;
    }

    // Once every operation is read: the bytes end there, and every actor and string was used.
    bool complete() const {
        return in_.at_end() && next_actor_ == actors_ && fresh_strings_.next == strings_;
    }

    // The strings used so far are those before this one.
    std::size_t fresh_string() const noexcept { return fresh_strings_.next; }
    // The bytes not read yet.
    std::size_t remaining() const noexcept { return in_.remaining(); }

  private:
    bool read_ref(ChangeRef& ref, std::uint64_t counter) {
        std::uint64_t actor = 0;
        if (!in_.varint(actor)) {
            return false;
        }
        if (actor == 0) {
            ref = ChangeRef{};
            return true;
        }
        return read_distance(ref, actor, counter);
    }

    // `actor_code` is the actor index + 1; the distance back to the operation follows.
    bool read_distance(ChangeRef& ref, std::uint64_t actor_code, std::uint64_t counter) {
        std::uint64_t distance = 0;
        // A reference always points back to an earlier operation with a counter of at least 1.
        if (actor_code > actors_ || actor_code > next_actor_ + 1 || !in_.varint(distance) ||
            distance == 0 || distance >= counter) {
            return false;
        }
        if (actor_code == next_actor_ + 1) {
            ++next_actor_;
        }
        ref = ChangeRef{counter - distance, static_cast<std::uint32_t>(actor_code - 1)};
        return true;
    }

    bool read_object(ChangeRef& object, std::uint64_t counter) {
        std::uint64_t code = 0;
        if (!in_.varint(code)) {
            return false;
        }
        if (code == same_object_code) {
            if (!previous_object_) {
                return false;
            }
            object = *previous_object_;
            return true;
        }
        if (code == 0) {
            object = ChangeRef{};
        } else if (!read_distance(object, code - same_object_code, counter)) {
            return false;
        }
        // The previous operation's object has its own short code.
        if (previous_object_ && previous_object_->counter == object.counter &&
            previous_object_->actor == object.actor) {
            return false;
        }
        previous_object_ = object;
        return true;
    }

    std::optional<std::uint32_t> read_string() {
        std::uint64_t code = 0;
        if (!in_.varint(code)) {
            return std::nullopt;
        }
        const std::uint64_t index = code == 0 ? fresh_strings_.next : code - 1;
        if (index >= strings_ || (code != 0 && index >= fresh_strings_.next)) {
            return std::nullopt;
        }
        const auto string_index = static_cast<std::uint32_t>(index);
        if (code != 0 && used_again_ != nullptr) {
            (*used_again_)[string_index] = true;
        }
        fresh_strings_.used(string_index);
        return string_index;
    }

    bool read_key(ChangeOp& op) {
        const auto key = read_string();
        op.key = key.value_or(0);
        return key.has_value();
    }

    bool read_preds(ChangeOp& op, std::uint64_t counter, LargeVector<ChangeRef>& preds) {
        std::uint64_t listed = 0;
        if (!read_count(in_, 1, listed)) {
            return false;
        }
        op.pred_begin = static_cast<std::uint32_t>(preds.size());
        op.pred_count = static_cast<std::uint32_t>(listed);
        for (std::uint64_t index = 0; index < listed; ++index) {
            ChangeRef pred;
            if (!read_ref(pred, counter) || pred.counter == 0) {
                return false;
            }
            preds.push_back(pred);
        }
        return true;
    }

    bool read_scalar(ChangeScalar& value) {
        const auto code = in_.byte();
        if (!code) {
            return false;
        }
        switch (static_cast<ScalarCode>(*code)) {
            case ScalarCode::null:
                value = ChangeScalar{};
                return true;
            case ScalarCode::string: {
                const auto index = read_string();
                if (!index) {
                    return false;
                }
                value = ChangeScalar{ValueKind::string, 0, *index};
                return true;
            }
            case ScalarCode::unsigned_integer: {
                std::uint64_t number = 0;
                const bool read = in_.varint(number);
                value = ChangeScalar{ValueKind::unsigned_integer, number, 0};
                return read;
            }
            case ScalarCode::signed_integer: {
                std::uint64_t number = 0;
                const bool read = in_.varint(number);
                value = ChangeScalar{ValueKind::signed_integer,
                                     static_cast<std::uint64_t>(unzigzag(number)), 0};
                return read;
            }
        }
        return false;
    }

    ByteReader in_;
    std::size_t actors_;
    std::size_t strings_;
    std::vector<bool>* used_again_;
    std::optional<ChangeRef> previous_object_;
    FreshStrings fresh_strings_;
    std::size_t next_actor_ = 1;  // the author needs no first use
};

}  // namespace orvella::crdt::detail
