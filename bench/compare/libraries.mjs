// The npm CRDT libraries the comparison runs, each adapted to the same operations. A library that
// is not installed is left out (null): `npm ci` installs all of them; Debian's node-yjs serves
// yjs alone when run with NODE_PATH=/usr/share/nodejs.
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);

async function optional(load) {
  try {
    return await load();
  } catch {
    return null;
  }
}

const Automerge = await optional(() => import("@automerge/automerge"));
const Engine = await optional(() => import("@automerge/automerge-wasm"));
const Y = await optional(async () => {
  try {
    return await import("yjs");
  } catch {
    return require("yjs");
  }
});

// Calls `write(records)` with every record of the workspace, in one group (one commit) or one
// group per record; `first` says whether the root fields and collections come first.
function eachCommit(workload, perRecord, commit) {
  const records = [];
  for (const collection of workload.collections) {
    for (const record of workload[collection] ?? []) records.push([collection, record]);
  }
  if (!perRecord) {
    commit(records, true);
    return;
  }
  records.forEach((record, index) => commit([record], index === 0));
}

const automerge = Automerge && {
  name: "@automerge/automerge",
  value(value) {
    if (typeof value === "string") return new Automerge.ImmutableString(value);
    if (typeof value === "number") return new Automerge.Uint(value);
    if (value !== null && typeof value === "object") {
      return { [value.tag]: new Automerge.ImmutableString(value.value) };
    }
    return value;
  },
  build(workload, perRecord) {
    let doc = Automerge.init();
    eachCommit(workload, perRecord, (records, first) => {
      doc = Automerge.change(doc, (d) => {
        if (first) {
          for (const [name, value] of workload.rootFields) d[name] = automerge.value(value);
          for (const collection of workload.collections) d[collection] = {};
        }
        for (const [collection, { id, fields }] of records) {
          const record = {};
          for (const [name, value] of fields) record[name] = automerge.value(value);
          d[collection][id] = record;
        }
      });
    });
    return doc;
  },
  save: (doc) => Automerge.save(doc),
  load: (bytes) => Automerge.load(bytes),
  fork: (doc) => Automerge.clone(doc),
  editFields(doc, collection, field, edits) {
    return Automerge.change(doc, (d) => {
      for (const [id, text] of edits) d[collection][id][field] = new Automerge.ImmutableString(text);
    });
  },
  // One change per edit.
  editEach(doc, collection, field, edits) {
    let current = doc;
    for (const edit of edits) current = automerge.editFields(current, collection, field, [edit]);
    return current;
  },
  // One change appending a text to a record's list, which the first append makes.
  append(doc, collection, id, field, text) {
    return Automerge.change(doc, (d) => {
      const record = d[collection][id];
      if (!record[field]) record[field] = [];
      record[field].push(new Automerge.ImmutableString(text));
    });
  },
  // A list grown by one append per change.
  appendEach(items) {
    let doc = Automerge.change(Automerge.init(), (d) => { d.journal = []; });
    for (const item of items) {
      doc = Automerge.change(doc, (d) => { d.journal.push(automerge.value(item)); });
    }
    return doc;
  },
  heads: (doc) => Automerge.getHeads(doc),
  saveSince: (doc, heads) => Automerge.saveSince(doc, heads),
  merge: (local, remote) => Automerge.merge(local, remote),
  remoteChanges(base, { collection, field }, edits) {
    let remote = Automerge.clone(base);
    return edits.map((edit) => {
      remote = automerge.editFields(remote, collection, field, [edit]);
      return Automerge.getLastLocalChange(remote);
    });
  },
  applyEach(doc, changes) {
    let current = doc;
    for (const change of changes) [current] = Automerge.applyChanges(current, [change]);
    return current;
  },
  readAll(doc) {
    let fields = 0;
    // Every map at the root is a collection of records.
    for (const collection of Object.values(doc)) {
      if (collection === null || typeof collection !== "object" ||
          collection instanceof Automerge.ImmutableString) {
        continue;
      }
      for (const record of Object.values(collection)) {
        for (const value of Object.values(record)) {
          fields += 1;
          if (Array.isArray(value)) fields += value.map(String).length;
          else if (value !== null && typeof value === "object") Object.values(value);
        }
      }
    }
    return fields;
  },
};

// automerge's low-level engine, without the JS API's proxies and materialized views. Its objects
// are addressed by id; `keys` and `get` read them.
const engine = Engine && {
  name: "automerge engine",
  put(doc, object, name, value) {
    if (typeof value === "number") doc.put(object, name, value, "uint");
    else if (value !== null && typeof value === "object") {
      const tagged = doc.putObject(object, name, {});
      doc.put(tagged, value.tag, value.value, "str");
    } else if (value === null) doc.put(object, name, null, "null");
    else doc.put(object, name, value, "str");
  },
  build(workload, perRecord) {
    const doc = Engine.create();
    const collections = {};
    eachCommit(workload, perRecord, (records, first) => {
      if (first) {
        for (const [name, value] of workload.rootFields) engine.put(doc, "_root", name, value);
        for (const collection of workload.collections) {
          collections[collection] = doc.putObject("_root", collection, {});
        }
      }
      for (const [collection, { id, fields }] of records) {
        const record = doc.putObject(collections[collection], id, {});
        for (const [name, value] of fields) engine.put(doc, record, name, value);
      }
      doc.commit();
    });
    return doc;
  },
  save: (doc) => doc.save(),
  load: (bytes) => Engine.load(bytes),
  fork: (doc) => doc.fork(),
  // Its documents live in WebAssembly memory, which garbage collection does not give back soon
  // enough: without this, the 4× runs exhaust it.
  free: (doc) => doc.free(),
  editFields(doc, collection, field, edits) {
    const records = doc.get("_root", collection);
    for (const [id, text] of edits) doc.put(doc.get(records, id), field, text, "str");
    doc.commit();
    return doc;
  },
  editEach(doc, collection, field, edits) {
    for (const edit of edits) engine.editFields(doc, collection, field, [edit]);
    return doc;
  },
  append(doc, collection, id, field, text) {
    const record = doc.get(doc.get("_root", collection), id);
    const list = doc.get(record, field) ?? doc.putObject(record, field, []);
    doc.push(list, text, "str");
    doc.commit();
    return doc;
  },
  appendEach(items) {
    const doc = Engine.create();
    const list = doc.putObject("_root", "journal", []);
    doc.commit();
    items.forEach((item, index) => {
      doc.insert(list, index, item, typeof item === "number" ? "uint" : "str");
      doc.commit();
    });
    return doc;
  },
  heads: (doc) => doc.getHeads(),
  saveSince: (doc, heads) => doc.saveSince(heads),
  merge(local, remote) {
    local.merge(remote);
    return local;
  },
  remoteChanges(base, { collection, field }, edits) {
    const remote = base.fork();
    return edits.map((edit) => {
      const heads = remote.getHeads();
      engine.editFields(remote, collection, field, [edit]);
      return remote.saveSince(heads);
    });
  },
  applyEach(doc, changes) {
    for (const change of changes) doc.loadIncremental(change);
    return doc;
  },
  readAll(doc) {
    let fields = 0;
    for (const collection of doc.keys("_root")) {
      const [type, records] = doc.getWithType("_root", collection);
      if (type !== "map") continue;
      for (const id of doc.keys(records)) {
        const record = doc.get(records, id);
        for (const name of doc.keys(record)) {
          fields += 1;
          const [kind, value] = doc.getWithType(record, name);
          if (kind !== "list") continue;
          const length = doc.length(value);
          for (let index = 0; index < length; index++) doc.get(value, index);
          fields += length;
        }
      }
    }
    return fields;
  },
};

const yjs = Y && {
  name: "yjs",
  setField(map, name, value) {
    if (value !== null && typeof value === "object") {
      const tagged = new Y.Map();
      map.set(name, tagged);
      tagged.set(value.tag, value.value);
    } else {
      map.set(name, value);
    }
  },
  build(workload, perRecord) {
    const doc = new Y.Doc();
    const root = doc.getMap("root");
    eachCommit(workload, perRecord, (records, first) => {
      doc.transact(() => {
        if (first) {
          for (const [name, value] of workload.rootFields) yjs.setField(root, name, value);
          for (const collection of workload.collections) root.set(collection, new Y.Map());
        }
        for (const [collection, { id, fields }] of records) {
          const record = new Y.Map();
          root.get(collection).set(id, record);
          for (const [name, value] of fields) yjs.setField(record, name, value);
        }
      });
    });
    return doc;
  },
  save: (doc) => Y.encodeStateAsUpdate(doc),
  load(bytes) {
    const doc = new Y.Doc();
    Y.applyUpdate(doc, bytes);
    return doc;
  },
  fork: (doc) => yjs.load(Y.encodeStateAsUpdate(doc)),
  editFields(doc, collection, field, edits) {
    doc.transact(() => {
      const records = doc.getMap("root").get(collection);
      for (const [id, text] of edits) records.get(id).set(field, text);
    });
    return doc;
  },
  editEach(doc, collection, field, edits) {
    for (const edit of edits) yjs.editFields(doc, collection, field, [edit]);
    return doc;
  },
  append(doc, collection, id, field, text) {
    doc.transact(() => {
      const record = doc.getMap("root").get(collection).get(id);
      if (!record.has(field)) record.set(field, new Y.Array());
      record.get(field).push([text]);
    });
    return doc;
  },
  appendEach(items) {
    const doc = new Y.Doc();
    const list = doc.getArray("journal");
    for (const item of items) doc.transact(() => list.push([item]));
    return doc;
  },
  // A state vector stands for the heads.
  heads: (doc) => Y.encodeStateVector(doc),
  saveSince: (doc, heads) => Y.encodeStateAsUpdate(doc, heads),
  merge(local, remote) {
    Y.applyUpdate(local, Y.encodeStateAsUpdate(remote, Y.encodeStateVector(local)));
    return local;
  },
  remoteChanges(base, { collection, field }, edits) {
    const remote = yjs.fork(base);
    const updates = [];
    remote.on("update", (update) => updates.push(update));
    for (const edit of edits) yjs.editFields(remote, collection, field, [edit]);
    return updates;
  },
  applyEach(doc, updates) {
    for (const update of updates) Y.applyUpdate(doc, update);
    return doc;
  },
  readAll(doc) {
    let fields = 0;
    const root = doc.getMap("root");
    for (const collection of root.values()) {
      if (!(collection instanceof Y.Map)) continue;
      for (const record of collection.values()) {
        for (const value of record.values()) {
          fields += 1;
          if (value instanceof Y.Array) fields += value.toArray().length;
          else if (value instanceof Y.Map) value.toJSON();
        }
      }
    }
    return fields;
  },
};

// By the name the command line and the table use.
export const libraries = Object.fromEntries(
  [["automerge", automerge], ["engine", engine], ["yjs", yjs]].filter(([, library]) => library),
);
