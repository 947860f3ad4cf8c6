// Replicas edit concurrently and exchange their changes in random orders, with duplicates and
// delays, and with forged copies from a compromised device; whatever the order, they end with
// the same heads and the same tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/tests/forgery.hpp"
#include "lib/crdt/tests/tree_dump.hpp"

namespace orvella::crdt {
namespace {

using testing::dump_tree;

// One delivery on its way to the replica at index `to`; `changes` holds a whole incremental save,
// so a message can be copied, reordered or repeated without touching any document.
struct Message {
    std::size_t to = 0;
    std::vector<std::uint8_t> changes;
};

// One simulated device. It draws its choices from the generator passed in, never from one of its
// own, so the scenario's seed governs the edits of all replicas together.
class Replica {
  public:
    explicit Replica(Document document) : document_(std::move(document)) {}

    Document& document() { return document_; }

    // A few random edits in one change; returns the change as an incremental save.
    std::vector<std::uint8_t> edit(std::mt19937& random) {
        // The heads must be taken before the first edit: save_since measures from them, and after
        // the commit they would already include the new change.
        const auto before = document_.heads();
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int index = 0; index < edits; ++index) {
            edit_once(random);
        }
        document_.commit();
        return document_.save_since(before).value();
    }

  private:
    // Six keys, "k0" to "k5", are few enough that replicas often write the same key concurrently;
    // "k0" already exists in the document they all start from.
    std::string random_key(std::mt19937& random) { return "k" + std::to_string(random() % 6); }

    // Every object reachable from the root through current values.
    std::vector<ObjectId> objects(ObjectKind wanted) {
        // Walks depth first with an explicit stack. Only maps are descended into, because these
        // edits put nested objects under map keys alone, while lists and texts receive plain
        // strings. The root is a map, so asking for maps never gives an empty result.
        std::vector<ObjectId> found;
        std::vector<ObjectId> pending{root};
        while (!pending.empty()) {
            const ObjectId object = pending.back();
            pending.pop_back();
            const ObjectKind kind = document_.object_kind(object).value();
            if (kind == wanted) {
                found.push_back(object);
            }
            if (kind == ObjectKind::map) {
                const auto entries = document_.entries(object).value();
                for (const MapEntry& entry : entries) {
                    if (entry.value.is_object()) {
                        pending.push_back(entry.value.object);
                    }
                }
            }
        }
        return found;
    }

    // `items` must not be empty, since the index is taken modulo its size.
    template <class T>
    T pick(const std::vector<T>& items, std::mt19937& random) {
        return items[random() % items.size()];
    }

    Scalar random_scalar(std::mt19937& random) {
        // The views point at literals, so they stay valid after the function returns.
        static const std::string_view texts[] = {"alpha", "beta", "gamma", ""};
        switch (random() % 4) {
            case 0:
                return texts[random() % 4];
            case 1:
                return std::uint64_t{random() % 100};
            case 2:
                // The cast comes before the minus sign because negating the unsigned draw would
                // wrap to a huge value; the range is -99 to 0.
                return -static_cast<std::int64_t>(random() % 100);
            default:
                return Null{};
        }
    }

    void edit_once(std::mt19937& random) {
        const ObjectId map = pick(objects(ObjectKind::map), random);
        const std::string key = random_key(random);
        // Draws 4 to 7 fall to the default, so half of the edits write a scalar. Any write may
        // replace a nested object at that key, and a removal may name a key that is absent, which
        // must succeed too.
        switch (random() % 8) {
            case 0:
                ASSERT_TRUE(document_.put_object(map, key, ObjectKind::map));
                return;
            case 1:
                ASSERT_TRUE(document_.put_object(
                    map, key, random() % 2 ? ObjectKind::list : ObjectKind::text));
                return;
            case 2:
                ASSERT_TRUE(document_.remove(map, key));
                return;
            case 3:
                edit_sequence(random);
                return;
            default:
                ASSERT_TRUE(document_.put(map, key, random_scalar(random)));
        }
    }

    void edit_sequence(std::mt19937& random) {
        auto sequences = objects(ObjectKind::list);
        const auto texts = objects(ObjectKind::text);
        sequences.insert(sequences.end(), texts.begin(), texts.end());
        // Until some replica's list or text is reachable here there is nothing to pick from, and
        // the edit does nothing.
        if (sequences.empty()) {
            return;
        }
        const ObjectId sequence = pick(sequences, random);
        const std::size_t length = document_.length(sequence).value();
        // The length test comes first, so an empty sequence never reaches the modulo by its
        // length.
        if (length > 0 && random() % 3 == 0) {
            ASSERT_TRUE(document_.remove_at(sequence, random() % length));
            return;
        }
        static const std::string_view fragments[] = {"a", "b", "\xc3\xa9"};
        // The index may equal the length, which appends: with length 4, insertion draws 0 to 4,
        // while removal above draws 0 to 3.
        ASSERT_TRUE(document_.insert(sequence, random() % (length + 1), fragments[random() % 3]));
    }

    Document document_;
};

// Decides which checks apply: with a forger, a refused load and a non-empty queue are tolerated,
// but equal heads and trees are still required.
enum class Senders { honest, with_forger };

// Honest changes always load, unless a forged twin took their place.
void deliver(std::vector<Replica>& replicas, const Message& message, Senders senders) {
    const auto loaded = replicas[message.to].document().load_incremental(message.changes);
    if (senders == Senders::honest) {
        ASSERT_TRUE(loaded);
    }
}

// Now and then a change is also sent, to every replica, as a twin claiming its sequence number
// or as a copy spelled differently.
void forge(const std::vector<std::uint8_t>& changes, std::size_t count, std::mt19937& random,
           std::vector<Message>& in_flight) {
    // Stays empty if the helper yields no forgery, and then the loop below sends nothing.
    // Otherwise the author of the change receives the forgery as well, unlike the honest message.
    std::optional<std::vector<std::uint8_t>> forged;
    switch (random() % 6) {
        case 0:
            forged = testing::twin_of(changes);
            break;
        case 1:
            forged = testing::reencoded(changes);
            break;
        default:
            return;
    }
    for (std::size_t to = 0; forged && to < count; ++to) {
        in_flight.push_back(Message{to, *forged});
    }
}

void run_scenario(unsigned seed, Senders senders) {
    // Adds the seed to each failure message, so a failing run can be repeated alone.
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    Document origin;
    ASSERT_TRUE(origin.put(root, "k0", std::string_view("start")));
    const auto start = origin.save();
    std::vector<Replica> replicas;
    const std::size_t count = 3 + random() % 3;
    for (std::size_t index = 0; index < count; ++index) {
        // Every replica loads the same save, so all histories share their first change; there are
        // 3 to 5 replicas.
        replicas.emplace_back(Document::load(start).value());
    }

    std::vector<Message> in_flight;
    for (int round = 0; round < 12; ++round) {
        for (std::size_t from = 0; from < count; ++from) {
            if (random() % 3 == 0) {
                continue;
            }
            const auto changes = replicas[from].edit(random);
            for (std::size_t to = 0; to < count; ++to) {
                if (to != from) {
                    in_flight.push_back(Message{to, changes});
                }
            }
            if (senders == Senders::with_forger) {
                forge(changes, count, random, in_flight);
            }
        }
        // Deliver a random part of what is in flight, in random order, some of it twice.
        std::shuffle(in_flight.begin(), in_flight.end(), random);
        // Delivers none, a quarter, half or three quarters, rounded down: 10 messages with a draw
        // of 3 give 30 / 4 = 7. Something always stays behind, so changes can arrive rounds late
        // and before those they depend on.
        const std::size_t delivered = in_flight.size() * (random() % 4) / 4;
        for (std::size_t index = 0; index < delivered; ++index) {
            deliver(replicas, in_flight[index], senders);
            if (random() % 5 == 0) {
                // The copy lands behind the delivered part, so the erase below keeps it for a
                // later round.
                in_flight.push_back(in_flight[index]);
            }
        }
        in_flight.erase(in_flight.begin(), in_flight.begin() + static_cast<long>(delivered));
    }
    // The last flush delivers everything left and makes no more copies, so each replica has now
    // been sent every change of the others.
    std::shuffle(in_flight.begin(), in_flight.end(), random);
    for (const Message& message : in_flight) {
        deliver(replicas, message, senders);
    }

    const auto heads = replicas[0].document().heads();
    const auto tree = dump_tree(replicas[0].document());
    for (Replica& replica : replicas) {
        Document& document = replica.document();
        // With forged twins about, changes that depend on a losing twin wait for good; which of
        // them a replica still holds depends on the order they came in.
        if (senders == Senders::honest) {
            // Every dependency has arrived by now, so nothing may still be waiting.
            EXPECT_EQ(document.queued_change_count(), 0U);
        }
        EXPECT_EQ(document.heads(), heads);
        EXPECT_EQ(dump_tree(document), tree);

        // A full save must carry the whole state: a document loaded from it alone shows the same
        // heads and tree.
        Document reloaded = Document::load(document.save()).value();
        EXPECT_EQ(reloaded.heads(), heads);
        EXPECT_EQ(dump_tree(reloaded), tree);

        // Merging what is already held changes nothing.
        ASSERT_TRUE(document.merge(replicas[0].document()));
        // Offers the same changes again as bytes, where the merge took them from a live document.
        // Replica 0 goes through both with itself.
        ASSERT_TRUE(document.load_incremental(replicas[0].document().save()));
        EXPECT_EQ(document.heads(), heads);
        EXPECT_EQ(dump_tree(document), tree);
    }
}

TEST(CrdtConvergence, RandomReplicasConvergeWhateverTheDeliveryOrder) {
    for (const Senders senders : {Senders::honest, Senders::with_forger}) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            run_scenario(seed, senders);
            // A failed ASSERT in a helper returns from that helper only, so the test checks for
            // failures itself and stops at the first bad seed.
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
    }
}

}  // namespace
}  // namespace orvella::crdt
