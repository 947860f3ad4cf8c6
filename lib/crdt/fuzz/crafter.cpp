#include "lib/crdt/fuzz/crafter.hpp"

#include <algorithm>
#include <string>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/byte_io.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/deflate.hpp"
#include "lib/crdt/src/earlier_texts.hpp"
#include "lib/crdt/src/save_format.hpp"
#include "lib/crdt/tests/change_builder.hpp"
#include "lib/crdt/tests/extending_save.hpp"
#include "lib/crdt/tests/forgery.hpp"

namespace orvella::crdt::fuzz {

namespace {

using detail::Change;
using detail::ChangeOp;
using detail::ChangeRef;
using detail::ChangeScalar;
using detail::OpAction;

constexpr std::size_t max_steps = 24;
// Versions of one growing text in a step, and how much each appends at most: every version is
// written whole, so a step's history stays a few megabytes, well inside a save's budget.
constexpr std::size_t max_text_versions = 400;
constexpr std::size_t max_appended = 16;

enum class Record : std::uint8_t { change = 1, block = 2 };

// A save of one deflated record, laid out as the save format does.
std::vector<std::uint8_t> deflated_save(Record record, const std::vector<std::uint8_t>& plain) {
    const auto deflated = detail::deflate_bytes(plain);
    detail::ByteWriter save;
    save.bytes(std::vector<std::uint8_t>{'O', 'R', 'V', 'D', 1, static_cast<std::uint8_t>(record)});
    save.varint(plain.size());
    save.varint(deflated.size());
    save.bytes(deflated);
    return save.take();
}

class Program {
  public:
    explicit Program(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool done() const { return offset_ >= bytes_.size(); }
    std::uint8_t byte() { return done() ? 0 : bytes_[offset_++]; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(byte() | (byte() << 8)); }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

class Crafter {
  public:
    std::vector<std::vector<std::uint8_t>> run(Program& program) {
        for (std::size_t step = 0; step < max_steps && !program.done(); ++step) {
            switch (program.byte() % 8) {
                case 0:
                    honest_edits(program);
                    break;
                case 1:
                    insert_run(program);
                    break;
                case 2:
                    copies(program);
                    break;
                case 3:
                    forged(program, true);
                    break;
                case 4:
                    forged(program, false);
                    break;
                case 5:
                    crowded_actors(program);
                    break;
                case 6:
                    false_count(program);
                    break;
                default:
                    growing_text(program);
            }
        }
        return std::move(messages_);
    }

  private:
    void honest_edits(Program& program) {
        const auto before = writer_.heads();
        const int edits = 1 + program.byte() % 4;
        for (int index = 0; index < edits; ++index) {
            const std::uint8_t choice = program.byte();
            const std::string key = "k" + std::to_string(choice % 4);
            const auto list = writer_.get(root, "l").value();
            if (choice % 3 == 0 || !list || list->kind != ValueKind::list) {
                if (choice % 2) {
                    static_cast<void>(writer_.put(root, key, std::uint64_t{choice}));
                } else if (choice % 4 == 2) {
                    record_text(choice, key);
                } else {
                    static_cast<void>(writer_.put_object(root, "l", ObjectKind::list));
                }
                continue;
            }
            const std::size_t length = writer_.length(list->object).value();
            if (choice % 3 == 1 && length > 0) {
                static_cast<void>(writer_.remove_at(list->object, program.byte() % length));
            } else {
                static_cast<void>(
                    writer_.insert(list->object, program.byte() % (length + 1), Null{}));
            }
        }
        writer_.commit();
        messages_.push_back(writer_.save_since(before).value());
    }

    // A text put at a field of a record keyed by an identifier, as a workspace's records are
    // written: chunks keep identifiers, field names and each field's texts in columns apart.
    void record_text(std::uint8_t choice, const std::string& key) {
        const std::string id =
            "0000000" + std::to_string(choice % 8) + "-0000-4000-8000-000000000000";
        const auto record = writer_.ensure_map(root, id);
        if (record) {
            const std::string text(choice % 40, static_cast<char>('a' + choice % 26));
            static_cast<void>(writer_.put(*record, key, std::string_view(text)));
        }
    }

    // A record's notes grown by hundreds of appends, each change writing the whole grown text, and
    // a few changes too large for a chunk among them: each is saved alone, so the versions after
    // it start a chunk of their own, far from the versions before.
    void growing_text(Program& program) {
        const auto before = writer_.heads();
        const std::size_t versions = 2 + program.u16() % max_text_versions;
        const std::size_t apart_every = versions / (1 + program.byte() % 8) + 1;
        const auto record = writer_.ensure_map(root, "00000009-0000-4000-8000-000000000009");
        if (!record) {
            return;
        }
        std::string text;
        for (std::size_t version = 0; version < versions; ++version) {
            const std::uint8_t piece = program.byte();
            text.append(1 + (piece + version) % max_appended,
                        static_cast<char>('a' + (version + piece) % 26));
            static_cast<void>(writer_.put(*record, "notes", std::string_view(text)));
            writer_.commit();
            if (version % apart_every == apart_every - 1) {
                const std::string large(detail::chunk_size, static_cast<char>('A' + version % 26));
                static_cast<void>(writer_.put(*record, "attachment", std::string_view(large)));
                writer_.commit();
            }
        }
        messages_.push_back(writer_.save_since(before).value());
        crafted_chain(program);
    }

    // Versions of a few texts growing at once, as a writer elsewhere may spell them: each extends
    // the same text's version before by all or most of its bytes, texts of other rows between
    // them, the chains as deep as the reader allows before a version is written whole.
    void crafted_chain(Program& program) {
        const std::size_t versions = 2 + program.u16() % max_text_versions;
        const std::size_t growing = 1 + program.byte() % 4;
        const std::size_t per_chunk = 1 + program.byte() % 64;
        std::vector<std::string> texts(growing);
        std::vector<std::uint32_t> depths(growing, detail::max_extension_depth);
        std::vector<std::vector<testing::SpelledText>> chunks(1);
        for (std::size_t version = 0; version < versions; ++version) {
            const std::uint8_t piece = program.byte();
            std::string& text = texts[version % growing];
            std::uint32_t& depth = depths[version % growing];
            const std::string more(1 + piece % max_appended, static_cast<char>('a' + piece % 26));
            if (depth == detail::max_extension_depth) {
                // Each text begins as its own, which the reader finds it by.
                text = std::string(detail::long_text_size,
                                   static_cast<char>('A' + version % growing)) +
                       more;
                chunks.back().push_back(testing::whole(text));
                depth = 0;
            } else {
                // A version now and then drops a few of the bytes it extends, staying long.
                const std::size_t droppable =
                    text.size() + more.size() - detail::long_text_size - 1;
                const std::size_t kept =
                    text.size() - std::min<std::size_t>(piece % 4 == 0 ? piece % 8 : 0, droppable);
                chunks.back().push_back(testing::extending(growing, kept, more));
                text = text.substr(0, kept) + more;
                ++depth;
            }
            if (chunks.back().size() == per_chunk) {
                chunks.emplace_back();
            }
        }
        messages_.push_back(testing::extending_save(chunks, fresh_actor()));
    }

    ActorId fresh_actor() {
        ActorId actor = testing::actor_named(0);
        actor.bytes[0] = 1;
        actor.bytes[15] = ++crafted_actors_;
        return actor;
    }

    Change fresh_change(std::uint64_t start) {
        Change change;
        change.actors = {fresh_actor()};
        change.sequence = 1;
        change.start_counter = start;
        return change;
    }

    // A new list and a run of inserts into it, each after the previous one or at the start.
    void insert_run(Program& program) {
        const std::size_t count = program.u16();
        const bool at_start = program.byte() % 2;
        Change change = fresh_change(1 + program.byte());
        change.strings() = {"run"};
        change.ops().push_back(ChangeOp{OpAction::make_list, {}, 0, {}, {}, 0, 0});
        const ChangeRef list{change.start_counter, 0};
        for (std::size_t index = 0; index < count; ++index) {
            const std::uint64_t counter = change.start_counter + change.ops().size();
            const ChangeRef after =
                at_start || index == 0 ? ChangeRef{} : ChangeRef{counter - 1, 0};
            change.ops().push_back(ChangeOp{OpAction::insert, list, 0, after,
                                            ChangeScalar{ValueKind::unsigned_integer, index, 0}, 0,
                                            0});
        }
        messages_.push_back(testing::save_of({testing::sealed(std::move(change))}));
    }

    const std::vector<std::uint8_t>* earlier(Program& program) const {
        return messages_.empty() ? nullptr : &messages_[program.byte() % messages_.size()];
    }

    // A deflated block of copies of one change.
    void copies(Program& program) {
        const auto* message = earlier(program);
        if (message == nullptr) {
            return;
        }
        const auto changes = detail::read_save(*message, [](const ChangeHash&) { return false; });
        if (!changes || changes->empty()) {
            return;
        }
        const auto& bytes = changes->front()->bytes();
        // Up to twice the largest block a reader takes: enough to cross it, cheap to make.
        const std::size_t most = (4 << 20) / (bytes.size() + 1);
        detail::ByteWriter block;
        for (std::size_t index = std::min<std::size_t>(program.u16(), most); index > 0; --index) {
            block.varint(bytes.size());
            block.bytes(bytes);
        }
        messages_.push_back(deflated_save(Record::block, block.take()));
    }

    void forged(Program& program, bool twin) {
        const auto* message = earlier(program);
        if (!message) {
            return;
        }
        auto forged = twin ? testing::twin_of(*message) : testing::reencoded(*message);
        if (forged) {
            messages_.push_back(std::move(*forged));
        }
    }

    // A chain of changes by actors that share all but their last bytes.
    void crowded_actors(Program& program) {
        const std::size_t count = 1 + program.u16() % 4096;
        const bool compacted = program.byte() % 2 == 0;
        std::vector<std::shared_ptr<Change>> chain;
        for (std::size_t index = 0; index < count; ++index) {
            Change change = fresh_change(index + 1);
            change.actors[0].bytes[14] = static_cast<std::uint8_t>(index >> 8);
            change.actors[0].bytes[13] = static_cast<std::uint8_t>(index);
            change.strings() = {"crowd"};
            ChangeOp put{OpAction::put, {}, 0, {}, ChangeScalar{}, 0, 0};
            if (!chain.empty()) {
                change.actors.push_back(chain.back()->actors[0]);
                change.dependencies = {chain.back()->hash};
                change.preds() = {ChangeRef{index, 1}};
                put.pred_count = 1;
            }
            change.ops() = {put};
            chain.push_back(testing::sealed(std::move(change)));
        }
        messages_.push_back(compacted ? testing::compacted_save_of(chain)
                                      : testing::save_of(chain));
    }

    // A deflated change whose operation count may claim far more than its bytes hold.
    void false_count(Program& program) {
        detail::ByteWriter change;
        change.varint(1);
        change.bytes(testing::actor_named(program.byte()).bytes);
        change.varint(1);
        change.varint(1);
        change.varint(0);
        change.varint(1);
        change.varint(2);
        change.byte('f');
        change.varint(std::uint64_t{program.u16()} << (program.byte() % 24));
        auto plain = change.take();
        plain.resize(plain.size() + std::size_t{program.u16()} * 16, 0);
        messages_.push_back(deflated_save(Record::change, plain));
    }

    Document writer_;
    std::uint8_t crafted_actors_ = 0;
    std::vector<std::vector<std::uint8_t>> messages_;
};

}  // namespace

std::vector<std::vector<std::uint8_t>> craft_messages(std::span<const std::uint8_t> program) {
    Program input(program);
    return Crafter().run(input);
}

}  // namespace orvella::crdt::fuzz
