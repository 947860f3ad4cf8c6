// The workspace workload of bench/workload/workspace_workload.cpp, generated identically: the same
// generator, word lists and order of draws give the same records, ids and texts.

const CONTACTS = 2000;
const ACTIONS = 4000;
const ENTRIES = 20000;
const EDIT_TEXTS = 1200;
const NOTE_ROUNDS = 8;

const WORDS = [
  "meeting", "project", "call", "coffee", "review", "plan", "follow", "up",
  "about", "the", "new", "role", "team", "budget", "quarter", "goals",
  "shared", "notes", "from", "our", "last", "talk", "we", "agreed",
  "to", "send", "draft", "before", "friday", "asked", "for", "feedback",
  "on", "proposal", "discussed", "hiring", "mentor", "advice", "career", "next",
  "steps", "launch", "customer", "story", "introduce", "partner", "research", "idea",
  "writing", "book", "travel", "conference", "panel", "dinner", "family", "health",
  "weekly", "check", "in", "long", "walk", "product", "design", "sprint",
  "retro", "offsite", "strategy", "memo", "contract", "renewal", "invoice", "thanks",
  "birthday", "gift", "reading", "list", "podcast", "interview", "with", "and",
];
const FIRST_NAMES = ["Ada", "Grace", "Alan", "Linus", "Barbara", "Ken", "Margaret", "Dennis",
  "Frances", "Edsger", "Radia", "John"];
const LAST_NAMES = ["Lovelace", "Hopper", "Turing", "Torvalds", "Liskov", "Thompson", "Hamilton",
  "Ritchie", "Allen", "Dijkstra", "Perlman", "Backus"];
const GROUPS = ["Align", "Partner", "Guide", "Network"];

class Random {
  constructor(seed) {
    this.state = seed >>> 0;
  }

  // mulberry32, as in the C++ workload.
  next() {
    this.state = (this.state + 0x6d2b79f5) >>> 0;
    let t = this.state;
    t = Math.imul(t ^ (t >>> 15), t | 1) >>> 0;
    t = ((t + Math.imul(t ^ (t >>> 7), t | 61)) ^ t) >>> 0;
    return (t ^ (t >>> 14)) >>> 0;
  }

  between(low, high) {
    return low + (this.next() % (high - low + 1));
  }

  pick(items) {
    return items[this.next() % items.length];
  }

  uuid() {
    const bytes = [];
    for (let word = 0; word < 4; word++) {
      const value = this.next();
      for (let index = 0; index < 4; index++) {
        bytes.push((value >>> (24 - 8 * index)) & 0xff);
      }
    }
    bytes[6] = (bytes[6] & 0x0f) | 0x40;
    bytes[8] = (bytes[8] & 0x3f) | 0x80;
    let text = "";
    bytes.forEach((byte, index) => {
      if (index === 4 || index === 6 || index === 8 || index === 10) text += "-";
      text += byte.toString(16).padStart(2, "0");
    });
    return text;
  }

  wordsText(low, high, sentence) {
    const count = this.between(low, high);
    const words = [];
    for (let index = 0; index < count; index++) words.push(this.pick(WORDS));
    const text = words.join(" ");
    return text[0].toUpperCase() + text.slice(1) + (sentence ? "." : "");
  }

  date() {
    const month = this.between(1, 12);
    const day = this.between(1, 28);
    return `2026-${String(month).padStart(2, "0")}-${String(day).padStart(2, "0")}`;
  }
}

const PEOPLE = 3000;
const DOMAINS = ["example.com", "mail.test", "post.example", "work.test", "inbox.test",
  "corp.example"];
const COMPANIES = ["Northwind Traders", "Acme Tools", "Globex", "Initech", "Umbrella Health",
  "Stark Freight", "Wayne Logistics", "Hooli", "Vandelay Imports", "Soylent Foods",
  "Tyrell Robotics", "Cyberdyne Labs", "Wonka Sweets", "Oceanic Travel", "Massive Dynamic",
  "Blue Sun Media"];
const TITLES = ["Engineer", "Senior Engineer", "Designer", "Product Manager", "Director", "Founder",
  "Account Manager", "Researcher", "Head of Sales", "Consultant", "Recruiter", "Chief Executive"];
const CITIES = ["Lisbon", "Berlin", "Toronto", "Nairobi", "Osaka", "Melbourne", "Austin", "Oslo",
  "Bogota", "Auckland", "Seoul", "Dublin", "Lagos", "Montreal", "Prague", "Denver"];
const TAGS = ["friend", "client", "mentor", "investor", "family", "neighbor", "alumni", "speaker",
  "vendor", "press"];
// The fields every later edit may rewrite, in the order edits take them.
const EDITED_FIELDS = ["title", "city", "tags", "summary", "score"];

// Field values: a string, a number (unsigned integer), null, or { tag, value } for a one-key map.
function contact(random) {
  const id = random.uuid();
  const fields = [
    ["first_name", random.pick(FIRST_NAMES)],
    ["last_name", random.pick(LAST_NAMES)],
    ["group", random.pick(GROUPS)],
    ["context", random.wordsText(12, 40, true)],
    ["avatar", null],
    ["lifecycle", "Active"],
    ["created_on", random.date()],
  ];
  return { id, fields };
}

function action(random, contacts) {
  const id = random.uuid();
  const target = contacts[random.next() % contacts.length].id;
  const kind = random.next() % 2 === 0 ? "Event" : "Commitment";
  const name = random.wordsText(2, 5, false);
  const date = random.date();
  const owner = random.next() % 2 === 0 ? "Mine" : "Theirs";
  const fields = [
    ["target", target], ["kind", kind], ["name", name], ["schedule", { tag: "Once", value: date }],
    ["owner", owner], ["created_on", random.date()],
  ];
  return { id, fields };
}

function entry(random, contacts) {
  const id = random.uuid();
  const occurrence = random.uuid();
  const contactId = contacts[random.next() % contacts.length].id;
  const text = random.wordsText(8, 60, true);
  const reaction = random.pick(["Negative", "Neutral", "Positive"]);
  const recordedAt = 1767225600000 + random.between(0, 31535999) * 1000;
  const fields = [
    ["occurrence", occurrence], ["contact", contactId], ["kind", "Interaction"], ["text", text],
    ["reaction", reaction], ["recorded_at", recordedAt], ["completed_at", null],
  ];
  return { id, fields };
}

function tagsText(random) {
  const count = random.between(1, 4);
  const picked = [];
  for (let index = 0; index < count; index++) picked.push(random.pick(TAGS));
  return picked.join(", ");
}

function phone(random) {
  const area = random.between(200, 989);
  const exchange = random.between(200, 999);
  const line = random.between(0, 9999);
  return `+1 ${area} ${exchange} ${String(line).padStart(4, "0")}`;
}

// A new value for one of EDITED_FIELDS.
function fieldValue(random, field) {
  if (field === "title") return random.pick(TITLES);
  if (field === "city") return random.pick(CITIES);
  if (field === "tags") return tagsText(random);
  if (field === "summary") return random.wordsText(10, 60, true);
  return String(random.between(0, 100));
}

function person(random) {
  const id = random.uuid();
  const first = random.pick(FIRST_NAMES);
  const last = random.pick(LAST_NAMES);
  const email = `${first.toLowerCase()}.${last.toLowerCase()}${random.between(1, 999)}@` +
    random.pick(DOMAINS);
  const fields = [
    ["name", `${first} ${last}`],
    ["email", email],
    ["phone", phone(random)],
    ["company", random.pick(COMPANIES)],
    ["title", random.pick(TITLES)],
    ["city", random.pick(CITIES)],
    ["since", random.date()],
    ["tags", tagsText(random)],
    ["summary", random.wordsText(10, 60, true)],
    ["score", String(random.between(0, 100))],
  ];
  return { id, fields };
}

// The people of bench/workload/people_workload.cpp: `scale` times 3,000, each a map of ten string
// fields written in one change, then one change per later field edit (`edits`: [person index,
// field, value]). The benchmarks edit summaries with `editTexts`.
export function makePeople(scale = 1) {
  const random = new Random(1729);
  const people = [];
  for (let index = 0; index < PEOPLE * scale; index++) people.push(person(random));
  const edits = [];
  for (let index = 0; index < people.length; index++) {
    const field = EDITED_FIELDS[index % EDITED_FIELDS.length];
    edits.push([(index * 7) % people.length, field, fieldValue(random, field)]);
  }
  const texts = new Random(7);
  const editTexts = [];
  for (let index = 0; index < EDIT_TEXTS; index++) editTexts.push(texts.wordsText(10, 60, true));
  return {
    rootFields: [], collections: ["people"], people, edits, editTexts,
    local: { collection: "people", field: "summary", records: people },
    remote: { collection: "people", field: "summary", records: people },
  };
}

// The people, then notes kept on them over time, as the C++ workload's `make_noted_people`: every
// person's "notes" grows by a sentence at a time, round after round over everyone, each append an
// edit that writes the whole grown text.
export function makeNotedPeople(scale = 1) {
  const people = makePeople(scale);
  const random = new Random(2718);
  const notes = people.people.map(() => "");
  for (let round = 0; round < NOTE_ROUNDS; round++) {
    for (let person = 0; person < notes.length; person++) {
      notes[person] += (notes[person] === "" ? "" : " ") + random.wordsText(4, 12, true);
      people.edits.push([person, "notes", notes[person]]);
    }
  }
  return people;
}

// The list on each person that `makeNoteLog`'s edits append to.
export const NOTE_LOG_FIELD = "log";
const LOGGED_NOTES = 30000;
const NOTES_PER_LOG_EDIT = 30;
const NOTE_KINDS = ["call", "lunch", "coffee", "email", "meeting", "video call", "message",
  "dinner"];

// The people, then a log of short dated notes kept on them, as the C++ workload's
// `make_note_log`: 30,000 notes a scale (a date, a kind and 5 to 40 words), each appended to a
// random person's "log" list in a change of its own, one of the people's own field edits after
// every 30th. An edit of the field NOTE_LOG_FIELD appends its value.
export function makeNoteLog(scale = 1) {
  const log = makePeople(scale);
  const fieldEdits = log.edits;
  log.edits = [];
  const random = new Random(3141);
  const notes = LOGGED_NOTES * scale;
  for (let note = 0; note < notes; note++) {
    if (note % NOTES_PER_LOG_EDIT === NOTES_PER_LOG_EDIT - 1) {
      log.edits.push(fieldEdits[Math.floor(note / NOTES_PER_LOG_EDIT)]);
    }
    const person = random.next() % log.people.length;
    const month = 1 + Math.floor((note * 12) / notes);
    const day = random.between(1, 28);
    const kind = random.pick(NOTE_KINDS);
    const text = random.wordsText(5, 40, true);
    log.edits.push([person, NOTE_LOG_FIELD,
      `2026-${String(month).padStart(2, "0")}-${String(day).padStart(2, "0")} ${kind}: ${text}`]);
  }
  return log;
}

// FNV-1a (32-bit) over every id, field name, text and edit in order, as the C++ benchmark's
// `people_checksum`.
export function peopleChecksum(people) {
  let hash = 0x811c9dc5;
  const add = (text) => {
    for (const byte of Buffer.from(text, "utf8")) {
      hash = Math.imul(hash ^ byte, 0x01000193) >>> 0;
    }
  };
  for (const { id, fields } of people.people) {
    add(id);
    for (const [name, value] of fields) {
      add(name);
      add(value);
    }
  }
  for (const [, field, value] of people.edits) {
    add(field);
    add(value);
  }
  for (const text of people.editTexts) add(text);
  return hash.toString(16);
}

// `scale` times as many records of each kind, drawn in the same order as the C++ workload.
export function makeWorkload(scale = 1) {
  const random = new Random(42);
  const rootFields = [
    ["version", 1],
    ["stage", "Active"],
    ["user_first_name", "Ada"],
    ["user_last_name", "Lovelace"],
    ["user_avatar", null],
    ["user_context", random.wordsText(20, 40, true)],
  ];
  for (const group of GROUPS) {
    const name = group.toLowerCase();
    rootFields.push([`${name}_context`, random.wordsText(10, 30, true)]);
    rootFields.push([`${name}_name`, `${group}s`]);
  }
  const contacts = [];
  for (let index = 0; index < CONTACTS * scale; index++) contacts.push(contact(random));
  const actions = [];
  for (let index = 0; index < ACTIONS * scale; index++) actions.push(action(random, contacts));
  const entries = [];
  for (let index = 0; index < ENTRIES * scale; index++) entries.push(entry(random, contacts));
  const edits = new Random(7);
  const editTexts = [];
  for (let index = 0; index < EDIT_TEXTS; index++) editTexts.push(edits.wordsText(8, 60, true));
  return {
    rootFields, contacts, actions, entries, editTexts,
    collections: ["contacts", "actions", "occurrences", "tasks", "entries"],
    // Where the benchmarks edit: a device its entries' texts, another replica contacts' contexts.
    local: { collection: "entries", field: "text", records: entries },
    remote: { collection: "contacts", field: "context", records: contacts },
  };
}

// What a device writes after the records, one change per edit, as the C++ workload's
// `per_record_then_edits`: every contact's context once, then three entries' texts per contact
// (7 is prime to every scale's entry count, so each reaches a different entry).
export function deviceEdits(workload) {
  let next = 0;
  const text = () => workload.editTexts[next++ % workload.editTexts.length];
  const contacts = workload.contacts.map((contact) => [contact.id, text()]);
  const entries = [];
  for (let index = 0; index < 3 * workload.contacts.length; index++) {
    entries.push([workload.entries[(index * 7) % workload.entries.length].id, text()]);
  }
  return { contacts, entries };
}

// FNV-1a (32-bit) over every id and text in order; the C++ benchmark reports the same figure.
export function workloadChecksum(workload) {
  let hash = 0x811c9dc5;
  const add = (text) => {
    for (const byte of Buffer.from(text, "utf8")) {
      hash = Math.imul(hash ^ byte, 0x01000193) >>> 0;
    }
  };
  for (const collection of ["contacts", "actions", "entries"]) {
    for (const { id, fields } of workload[collection]) {
      add(id);
      for (const [, value] of fields) {
        if (typeof value === "string") add(value);
        else if (value !== null && typeof value === "object") add(value.value);
      }
    }
  }
  for (const text of workload.editTexts) add(text);
  return hash.toString(16);
}
