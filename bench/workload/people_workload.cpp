/*
 * Generates reproducible people and edits from fixed seeds, then replays them into a document. The
 * two note workloads start from the plain people and add edits drawn from a generator of their
 * own, so the people themselves stay the same in all three. Each value depends on the draws before
 * it: reordering, adding or dropping a draw changes what follows it and with it the checksum.
 * Writing takes the edits in list order and uses each edit's person index to find the map made for
 * that person.
 */
#include "bench/workload/people_workload.hpp"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

#include "bench/workload/workload_random.hpp"

namespace orvella::bench::workload {

namespace {

using orvella::crdt::Document;
using orvella::crdt::ObjectId;
using orvella::crdt::ObjectKind;

constexpr std::size_t person_count = 3000;
// Does not grow with the scale.
constexpr std::size_t summary_edit_count = 1200;
// Each person's notes take this many appends: 24,000 changes and 5.7 MB of written texts at 1x.
constexpr std::size_t note_rounds = 8;

// These tables feed the random picks, so a changed or moved entry changes the generated texts and
// the checksum.
constexpr std::array<std::string_view, 6> domains{"example.com", "mail.test",  "post.example",
                                                  "work.test",   "inbox.test", "corp.example"};
constexpr std::array<std::string_view, 16> companies{
    "Northwind Traders", "Acme Tools",     "Globex",          "Initech",
    "Umbrella Health",   "Stark Freight",  "Wayne Logistics", "Hooli",
    "Vandelay Imports",  "Soylent Foods",  "Tyrell Robotics", "Cyberdyne Labs",
    "Wonka Sweets",      "Oceanic Travel", "Massive Dynamic", "Blue Sun Media"};
constexpr std::array<std::string_view, 12> titles{
    "Engineer",      "Senior Engineer", "Designer",        "Product Manager",
    "Director",      "Founder",         "Account Manager", "Researcher",
    "Head of Sales", "Consultant",      "Recruiter",       "Chief Executive"};
constexpr std::array<std::string_view, 16> cities{
    "Lisbon", "Berlin",   "Toronto", "Nairobi", "Osaka", "Melbourne", "Austin", "Oslo",
    "Bogota", "Auckland", "Seoul",   "Dublin",  "Lagos", "Montreal",  "Prague", "Denver"};
constexpr std::array<std::string_view, 10> tags{"friend", "client",   "mentor", "investor",
                                                "family", "neighbor", "alumni", "speaker",
                                                "vendor", "press"};
// The notes of `make_note_log`: 30,000 a scale, with a field edit after every 30th.
constexpr std::size_t logged_notes = 30000;
constexpr std::size_t notes_per_log_edit = 30;
constexpr std::array<std::string_view, 8> note_kinds{"call",    "lunch",      "coffee",  "email",
                                                     "meeting", "video call", "message", "dinner"};
// The fields every later edit may rewrite, in the order edits take them.
constexpr std::array<std::string_view, 5> edited_fields{"title", "city", "tags", "summary",
                                                        "score"};

// Changes ASCII capitals only; other bytes, such as those of UTF-8 letters, pass through.
std::string lower(std::string text) {
    for (char& letter : text) {
        if (letter >= 'A' && letter <= 'Z') {
            letter = static_cast<char>(letter - 'A' + 'a');
        }
    }
    return text;
}

// The format must take exactly one unsigned number. The buffer leaves room for 15 characters,
// enough for the ten digits of the largest value; longer output would be cut.
std::string number_text(const char* format, std::uint32_t number) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), format, number);
    return text.data();
}

// Picks are independent and repeats are not removed, so a text such as "client, client" can occur.
std::string tags_text(Random& random) {
    const std::uint32_t count = random.between(1, 4);
    std::string text;
    for (std::uint32_t index = 0; index < count; ++index) {
        text += (index > 0 ? ", " : "") + random.pick(tags);
    }
    return text;
}

// The three parts are drawn in separate statements to fix their order. The last is padded to four
// digits: 415, 555 and 42 give "+1 415 555 0042".
std::string phone(Random& random) {
    const std::uint32_t area = random.between(200, 989);
    const std::uint32_t exchange = random.between(200, 999);
    const std::uint32_t line = random.between(0, 9999);
    return "+1 " + number_text("%u", area) + " " + number_text("%u", exchange) + " " +
           number_text("%04u", line);
}

// A new value for one of `edited_fields`.
std::string field_value(Random& random, std::string_view field) {
    if (field == "title") {
        return random.pick(titles);
    }
    if (field == "city") {
        return random.pick(cities);
    }
    if (field == "tags") {
        return tags_text(random);
    }
    if (field == "summary") {
        return random.words_text(10, 60, true);
    }
    // Reached for "score", and for a name not tested above.
    return number_text("%u", random.between(0, 100));
}

Record person(Random& random) {
    Record record{random.uuid(), {}};
    const std::string first = random.pick(first_names);
    const std::string last = random.pick(last_names);
    // Drawn one by one: the operands of one expression have no order of evaluation.
    const std::uint32_t number = random.between(1, 999);
    const std::string domain = random.pick(domains);
    const std::string email =
        lower(first) + "." + lower(last) + number_text("%u", number) + "@" + domain;
    record.fields = {
        {"name", first + " " + last},
        {"email", email},
        {"phone", phone(random)},
        {"company", random.pick(companies)},
        {"title", random.pick(titles)},
        {"city", random.pick(cities)},
        {"since", random.date()},
        {"tags", tags_text(random)},
        {"summary", random.words_text(10, 60, true)},
        {"score", number_text("%u", random.between(0, 100))},
    };
    return record;
}

}  // namespace

People make_people(std::size_t scale) {
    // People are drawn before edits from this one generator, so a larger scale begins with the
    // same people but gets other edit values.
    Random random(1729);
    People people;
    for (std::size_t index = 0; index < person_count * scale; ++index) {
        people.people.push_back(person(random));
    }
    // 7 is prime to every scale's count, so each edit reaches a different person.
    for (std::size_t index = 0; index < people.people.size(); ++index) {
        // Fields take turns by edit index: edit 429 rewrites "score" (429 % 5 = 4) of person 3
        // (3003 % 3000 at 1x).
        const std::string_view field = edited_fields[index % edited_fields.size()];
        people.edits.push_back(
            {index * 7 % people.people.size(), std::string(field), field_value(random, field)});
    }
    // A separate generator, so these texts are the same at every scale.
    Random edits(7);
    for (std::size_t index = 0; index < summary_edit_count; ++index) {
        people.edit_texts.push_back(edits.words_text(10, 60, true));
    }
    return people;
}

People make_noted_people(std::size_t scale) {
    People people = make_people(scale);
    Random random(2718);
    // The text so far of each person, carried from round to round, because an edit holds the whole
    // text and not just the new sentence.
    std::vector<std::string> notes(people.people.size());
    for (std::size_t round = 0; round < note_rounds; ++round) {
        // People are the inner loop, so two appends to one person lie 3,000 edits apart at 1x.
        for (std::size_t person = 0; person < notes.size(); ++person) {
            std::string& note = notes[person];
            note += (note.empty() ? "" : " ") + random.words_text(4, 12, true);
            people.edits.push_back({person, "notes", note});
        }
    }
    return people;
}

People make_note_log(std::size_t scale) {
    People log = make_people(scale);
    const std::vector<FieldEdit> field_edits = std::move(log.edits);
    // A moved-from vector has no guaranteed content, so it is cleared before the log is built in
    // it.
    log.edits.clear();
    Random random(3141);
    const std::size_t notes = logged_notes * scale;
    for (std::size_t note = 0; note < notes; ++note) {
        // True at indexes 29, 59 and so on, where the field edit goes in just before that index's
        // note. At 1x this takes the first 1,000 of the 3,000 field edits, so the index stays in
        // range.
        if (note % notes_per_log_edit == notes_per_log_edit - 1) {
            log.edits.push_back(field_edits[note / notes_per_log_edit]);
        }
        // Drawn one by one: the operands of one expression have no order of evaluation. The
        // months run through the year as the notes do.
        const std::size_t person = random.next() % log.people.size();
        // Integer division gives 1 for the first note, 7 for note 15,000 of 30,000 and 12 for the
        // last; 13 cannot occur, as the index stays below the count.
        const auto month = static_cast<std::uint32_t>(1 + note * 12 / notes);
        // Stopping at 28 keeps the date valid in February too.
        const std::uint32_t day = random.between(1, 28);
        const std::string kind = random.pick(note_kinds);
        const std::string text = random.words_text(5, 40, true);
        log.edits.push_back({person, std::string(note_log_field),
                             "2026-" + number_text("%02u", month) + "-" + number_text("%02u", day) +
                                 " " + kind + ": " + text});
    }
    return log;
}

std::string people_checksum(const People& people) {
    std::uint32_t hash = 0x811c9dc5U;
    const auto add = [&](std::string_view text) {
        for (const char byte : text) {
            // The cast keeps bytes above 127 from being sign-extended where char is signed, which
            // would change the hash. The product wraps modulo 2^32 by unsigned arithmetic.
            hash = (hash ^ static_cast<std::uint8_t>(byte)) * 0x01000193U;
        }
    };
    for (const Record& record : people.people) {
        add(record.id);
        for (const auto& [name, value] : record.fields) {
            add(name);
            // Relies on each field holding a string; for another kind the pointer would be null.
            add(*orvella::get_if<std::string>(&value));
        }
    }
    for (const FieldEdit& edit : people.edits) {
        add(edit.field);
        add(edit.value);
    }
    for (const std::string& text : people.edit_texts) {
        add(text);
    }
    // Hex without leading zeros, at most eight digits.
    return number_text("%x", hash);
}

void write_people(Document& document, const People& people) {
    const ObjectId collection = document.ensure_map(orvella::crdt::root, "people").value();
    // Kept in the order of the people, so that an edit's person index also finds its map.
    std::vector<ObjectId> maps;
    maps.reserve(people.people.size());
    for (const Record& record : people.people) {
        maps.push_back(document.ensure_map(collection, record.id).value());
        for (const auto& [field, value] : record.fields) {
            (void)document.put(maps.back(), field,
                               std::string_view(*orvella::get_if<std::string>(&value)));
        }
        // Committed after all the fields, so a person is one change.
        document.commit();
    }
    // Each person's log, made by its first note, and how many notes it holds.
    std::vector<std::pair<ObjectId, std::size_t>> logs(people.people.size());
    for (const FieldEdit& edit : people.edits) {
        if (edit.field == note_log_field) {
            // Bound by reference, so the list id and the length last until this person's next
            // note.
            auto& [log, length] = logs[edit.person];
            // Only the first note creates the list; later ones reuse its id and insert at the
            // current length, which is the end.
            if (length == 0) {
                log = document.put_object(maps[edit.person], edit.field, ObjectKind::list).value();
            }
            (void)document.insert(log, length++, std::string_view(edit.value));
        } else {
            (void)document.put(maps[edit.person], edit.field, std::string_view(edit.value));
        }
        // Creating a list and inserting its first note fall into the same change.
        document.commit();
    }
}

}  // namespace orvella::bench::workload
