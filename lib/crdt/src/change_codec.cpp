// Writing a change's canonical bytes, its hash and its deflated form.
#include <cstring>
#include <mutex>
#include <optional>

#include "lib/crdt/src/byte_io.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/change_encoding.hpp"
#include "lib/crdt/src/deflate.hpp"
#include "lib/crdt/src/save_format.hpp"
#include "lib/crdt/src/uuid_text.hpp"
#include "lib/sha256/sha256.hpp"

namespace orvella::crdt::detail {

namespace {

// Large changes are deflated once, when first saved, and kept so; smaller ones are deflated
// together with their neighbours whenever a save is written.
constexpr std::size_t compress_threshold = 16 * 1024;
// The room for writing changes a thread keeps between them; a larger change gives its room back.
constexpr std::size_t kept_scratch_size = 64 * 1024;

class ChangeWriter {
  public:
    // Writes into `out`, which it empties first.
    ChangeWriter(const Change& change, ByteWriter& out) : change_(change), out_(out) {}

    void write() {
        out_.clear();
        out_.varint(change_.actors.size());
        for (const ActorId& actor : change_.actors) {
            out_.bytes(actor.bytes);
        }
        out_.varint(change_.sequence);
        out_.varint(change_.start_counter);
        out_.varint(change_.dependencies.size());
        for (const ChangeHash& dependency : change_.dependencies) {
            out_.bytes(dependency.bytes);
        }
        out_.varint(change_.strings().size());
        for (const std::string_view text : change_.strings()) {
            write_string_entry(text);
        }
        out_.varint(change_.ops().size());
        std::uint64_t counter = change_.start_counter;
        for (const ChangeOp& op : change_.ops()) {
            write_op(op, counter++);
        }
    }

  private:
    // 0 for the root or the start; otherwise the actor index + 1 and the distance back.
    void write_ref(const ChangeRef& ref, std::uint64_t counter) {
        if (ref.counter == 0) {
            out_.varint(0);
            return;
        }
        out_.varint(std::uint64_t{ref.actor} + 1);
        out_.varint(counter - ref.counter);
    }

    void write_string_entry(std::string_view text) { write_change_string(out_, text); }

    // Runs of operations on one object are the rule: 1 says "the previous operation's object".
    void write_object(const ChangeRef& object, std::uint64_t counter) {
        const bool same = previous_object_ && previous_object_->counter == object.counter &&
                          previous_object_->actor == object.actor;
        previous_object_ = object;
        if (same) {
            out_.varint(same_object_code);
        } else if (object.counter == 0) {
            out_.varint(0);
        } else {
            out_.varint(std::uint64_t{object.actor} + same_object_code + 1);
            out_.varint(counter - object.counter);
        }
    }

    // Strings are listed in order of first use: 0 says "the next string not used yet".
    void write_string(std::uint32_t index) {
        out_.varint(index == fresh_strings_.next ? 0 : std::uint64_t{index} + 1);
        fresh_strings_.used(index);
    }

    void write_op(const ChangeOp& op, std::uint64_t counter) {
        out_.byte(static_cast<std::uint8_t>(op.action));
        write_object(op.object, counter);
        if (is_map_action(op.action)) {
            write_string(op.key);
            out_.varint(op.pred_count);
            for (const ChangeRef& pred : change_.preds_of(op)) {
                write_ref(pred, counter);
            }
        } else {
            write_ref(op.element, counter);
        }
        if (op.action == OpAction::put || op.action == OpAction::insert) {
            write_scalar(op.value);
        }
    }

    void write_scalar(const ChangeScalar& value) {
        switch (value.kind) {
            case ValueKind::string: {
                out_.byte(static_cast<std::uint8_t>(ScalarCode::string));
                write_string(value.string_index);
                return;
            }
            case ValueKind::unsigned_integer:
                out_.byte(static_cast<std::uint8_t>(ScalarCode::unsigned_integer));
                out_.varint(value.number);
                return;
            case ValueKind::signed_integer:
                out_.byte(static_cast<std::uint8_t>(ScalarCode::signed_integer));
                out_.varint(zigzag(static_cast<std::int64_t>(value.number)));
                return;
            default:
                out_.byte(static_cast<std::uint8_t>(ScalarCode::null));
                return;
        }
    }

    const Change& change_;
    ByteWriter& out_;
    std::optional<ChangeRef> previous_object_;
    FreshStrings fresh_strings_;
};

}  // namespace

bool write_change_string(ByteWriter& out, std::string_view text) {
    if (const auto uuid = canonical_uuid(text)) {
        out.varint(0);
        out.bytes(*uuid);
        return true;
    }
    out.varint(text.size() + 1);
    out.bytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return false;
}

std::size_t change_string_size(std::string_view text, bool identifier) {
    return identifier ? 1 + UuidBytes{}.size() : varint_size(text.size() + 1) + text.size();
}

std::size_t dependencies_offset(const Change& change) {
    return varint_size(change.actors.size()) + change.actors.size() * ActorId{}.bytes.size() +
           varint_size(change.sequence) + varint_size(change.start_counter) +
           varint_size(change.dependencies.size());
}

std::size_t operations_offset(const Change& change, std::size_t strings_size) {
    return dependencies_offset(change) + change.dependencies.size() * ChangeHash{}.bytes.size() +
           varint_size(change.strings().size()) + strings_size;
}

ChangeHash hash_change_bytes(std::span<const std::uint8_t> bytes) {
    ChangeHash hash;
    hash.bytes = sha256::digest(bytes);
    return hash;
}

void Change::copy_bytes(std::span<const std::uint8_t> canonical) {
    // Copied whole: element by element, as the vector's allocator constructs them when assigned,
    // copying a received change's bytes took a twelfth of applying it.
    std::pmr::vector<std::uint8_t>& kept = bytes();
    kept.resize(canonical.size());
    if (!canonical.empty()) {
        std::memcpy(kept.data(), canonical.data(), canonical.size());
    }
}

void seal_change(Change& change) {
    change.op_count = change.ops().size();
    // Written in one buffer kept for the thread's next change, then copied out at their exact
    // size: a document keeps every change's bytes, and one edit makes one change.
    thread_local ByteWriter scratch;
    // Room for about the whole change up front: a large change would otherwise copy its bytes
    // over and over as they grow. Texts are counted as spelled, a little over their encoding.
    constexpr std::size_t usual_operation_size = 8;
    std::size_t estimate = 64 + change.actors.size() * 16 + change.dependencies.size() * 32 +
                           change.ops().size() * usual_operation_size;
    for (const std::string_view text : change.strings()) {
        estimate += text.size() + 2;
    }
    scratch.reserve(estimate);
    ChangeWriter(change, scratch).write();
    change.copy_bytes(scratch.written());
    if (change.bytes().size() > kept_scratch_size) {
        scratch = ByteWriter{};
    }
    change.hash = hash_change_bytes(change.bytes());
    change.deflation() = Deflation{};
}

std::span<const std::uint8_t> deflated_form(const Change& change) {
    // A loaded change that let go of its bytes keeps the record they are deflated in.
    if (change.bytes().empty() && change.saved_in && is_deflated_change(*change.saved_in)) {
        return deflated_payload(*change.saved_in);
    }
    if (change.bytes().size() < compress_threshold) {
        return {};
    }
    // Large changes are few and a save deflates each once: one lock for all of them is enough.
    static std::mutex deflating;
    Deflation& deflation = change.deflation();
    {
        const std::lock_guard lock(deflating);
        if (deflation.tried) {
            return deflation.form();
        }
    }
    auto compressed = deflate_bytes(change.bytes(), DeflateEffort::fast);
    const std::lock_guard lock(deflating);
    if (!deflation.tried) {
        if (!compressed.empty() && compressed.size() < change.bytes().size()) {
            deflation.bytes = std::move(compressed);
        }
        deflation.tried = true;
    }
    // Never changed again once tried.
    return deflation.form();
}

}  // namespace orvella::crdt::detail
