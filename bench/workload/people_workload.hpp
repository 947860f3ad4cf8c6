// A workload of another kind than the workspace: 3,000 people (or a multiple), each a map of ten
// string fields of varied length, written one change per person and then edited one field per
// change. bench/compare/workload.mjs generates the very same people for the npm libraries.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bench/workload/workspace_workload.hpp"
#include "lib/crdt/document.hpp"

namespace orvella::bench::workload {

// One field of a person rewritten in a change of its own.
struct FieldEdit {
    std::size_t person = 0;  // index into `People::people`
    std::string field;
    std::string value;
};

struct People {
    std::vector<Record> people;  // every field a string
    std::vector<FieldEdit> edits;
    // Texts for the edits the benchmarks make, in order.
    std::vector<std::string> edit_texts;
};

// `scale` times 3,000 people, with one later edit per person.
People make_people(std::size_t scale = 1);

// The people, then notes kept on them over time: every person's "notes" grows by a sentence at a
// time, round after round over everyone, each append a change of its own that writes the whole
// grown text (the appends are `edits` of the field "notes", after the people's own edits).
People make_noted_people(std::size_t scale = 1);

// The list on each person that `make_note_log`'s edits append to.
inline constexpr std::string_view note_log_field = "log";

// The people, then a log of short dated notes kept on them: 30,000 notes (a date, a kind such as
// "call" or "lunch" and 5 to 40 words: 39 to 316 bytes, 165 at the median) per 3,000 people, each
// appended to a random person's "log" list in a change of its own, with one of the people's own
// field edits after every 30th (1,000 at 1x). The appends are `edits` of the field
// `note_log_field`.
People make_note_log(std::size_t scale = 1);

// FNV-1a over every id, text and edit in order, as hex; the Node script checks it matches.
std::string people_checksum(const People& people);

// Writes the people into "people" at the root, one change each, then the edits, one change each:
// an edit of `note_log_field` appends its value to the person's list of that name.
void write_people(orvella::crdt::Document& document, const People& people);

}  // namespace orvella::bench::workload
