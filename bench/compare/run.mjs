// Runs the workspace workload on @automerge/automerge and yjs, runs the C++ benchmark of our
// document library on the same workload, and prints one table. See bench/README.md.
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import * as Automerge from "@automerge/automerge";
import * as Y from "yjs";

import { makeWorkload, workloadChecksum } from "./workload.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const RUNS = Number(process.env.RUNS ?? 3);
const CONCURRENT_EDITS = 500;
const REMOTE_CHANGES = 200;
const OURS =
  process.env.ORVELLA_CRDT_BENCH ??
  resolve(here, "../../build/bench/bench/crdt/orvella_crdt_bench");

const workload = makeWorkload();

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Median milliseconds of `body` over RUNS runs, each after an untimed `setup`.
function measure(setup, body) {
  const times = [];
  let result;
  for (let run = 0; run < RUNS; run++) {
    const prepared = setup();
    const start = performance.now();
    result = body(prepared);
    times.push(performance.now() - start);
  }
  return { ms: median(times), result };
}

// The five operations on one library; `lib` adapts the library's API.
function runWorkload(lib) {
  const build = measure(() => null, () => lib.build());
  const base = build.result;
  const save = measure(() => null, () => lib.save(base));
  const bytes = save.result;
  const load = measure(() => null, () => lib.load(bytes));
  const forkEditMerge = measure(() => lib.fork(base), (local) => {
    const remote = lib.fork(local);
    const localEdits = [];
    const remoteEdits = [];
    // Half of the remote edits overlap the local ones: 250 conflicting fields.
    for (let index = 0; index < CONCURRENT_EDITS; index++) {
      localEdits.push([workload.entries[index].id, workload.editTexts[index]]);
      remoteEdits.push([
        workload.entries[index + CONCURRENT_EDITS / 2].id,
        workload.editTexts[index + CONCURRENT_EDITS],
      ]);
    }
    const edited = lib.editFields(local, "entries", "text", localEdits);
    const remoteEdited = lib.editFields(remote, "entries", "text", remoteEdits);
    return lib.merge(edited, remoteEdited);
  });
  const changes = lib.remoteChanges(base, REMOTE_CHANGES);
  const applyRemote = measure(() => lib.fork(base), (local) => lib.applyEach(local, changes));
  return {
    build: build.ms,
    save: save.ms,
    bytes: bytes.length,
    load: load.ms,
    forkEditMerge: forkEditMerge.ms,
    applyRemote: applyRemote.ms,
  };
}

function remoteEdit(index) {
  return [workload.contacts[index].id, workload.editTexts[index]];
}

const automerge = {
  value(value) {
    if (typeof value === "string") return new Automerge.ImmutableString(value);
    if (typeof value === "number") return new Automerge.Uint(value);
    if (value !== null && typeof value === "object") {
      return { [value.tag]: new Automerge.ImmutableString(value.value) };
    }
    return value;
  },
  record(fields) {
    const record = {};
    for (const [name, value] of fields) record[name] = automerge.value(value);
    return record;
  },
  build() {
    return Automerge.change(Automerge.init(), (doc) => {
      for (const [name, value] of workload.rootFields) doc[name] = automerge.value(value);
      for (const collection of ["contacts", "actions", "occurrences", "tasks", "entries"]) {
        doc[collection] = {};
        for (const { id, fields } of workload[collection] ?? []) {
          doc[collection][id] = automerge.record(fields);
        }
      }
    });
  },
  save: (doc) => Automerge.save(doc),
  load: (bytes) => Automerge.load(bytes),
  fork: (doc) => Automerge.clone(doc),
  editFields(doc, collection, field, edits) {
    return Automerge.change(doc, (d) => {
      for (const [id, text] of edits) d[collection][id][field] = new Automerge.ImmutableString(text);
    });
  },
  merge: (local, remote) => Automerge.merge(local, remote),
  remoteChanges(base, count) {
    let remote = Automerge.clone(base);
    const changes = [];
    for (let index = 0; index < count; index++) {
      remote = automerge.editFields(remote, "contacts", "context", [remoteEdit(index)]);
      changes.push(Automerge.getLastLocalChange(remote));
    }
    return changes;
  },
  applyEach(doc, changes) {
    let current = doc;
    for (const change of changes) [current] = Automerge.applyChanges(current, [change]);
    return current;
  },
};

const yjs = {
  setField(map, name, value) {
    if (value !== null && typeof value === "object") {
      const tagged = new Y.Map();
      map.set(name, tagged);
      tagged.set(value.tag, value.value);
    } else {
      map.set(name, value);
    }
  },
  build() {
    const doc = new Y.Doc();
    doc.transact(() => {
      const root = doc.getMap("root");
      for (const [name, value] of workload.rootFields) yjs.setField(root, name, value);
      for (const collection of ["contacts", "actions", "occurrences", "tasks", "entries"]) {
        const records = new Y.Map();
        root.set(collection, records);
        for (const { id, fields } of workload[collection] ?? []) {
          const record = new Y.Map();
          records.set(id, record);
          for (const [name, value] of fields) yjs.setField(record, name, value);
        }
      }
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
  merge(local, remote) {
    Y.applyUpdate(local, Y.encodeStateAsUpdate(remote, Y.encodeStateVector(local)));
    return local;
  },
  remoteChanges(base, count) {
    const remote = yjs.fork(base);
    const updates = [];
    remote.on("update", (update) => updates.push(update));
    for (let index = 0; index < count; index++) {
      yjs.editFields(remote, "contacts", "context", [remoteEdit(index)]);
    }
    return updates;
  },
  applyEach(doc, updates) {
    for (const update of updates) Y.applyUpdate(doc, update);
    return doc;
  },
};

function runOurs() {
  if (!existsSync(OURS)) {
    console.error(`C++ benchmark not found at ${OURS}; build it first (see bench/README.md).`);
    return null;
  }
  const output = execFileSync(OURS, [
    "--benchmark_format=json",
    "--benchmark_filter=^(build|full_save|load|fork_edit_merge|apply_remote_changes)/",
    `--benchmark_repetitions=${RUNS}`,
    "--benchmark_report_aggregates_only=true",
  ], { encoding: "utf8", maxBuffer: 1 << 24 });
  const report = JSON.parse(output);
  if (report.context.workload_checksum !== workloadChecksum(workload)) {
    console.error("warning: the C++ and Node workloads differ");
  }
  const median = (name) =>
    report.benchmarks.find((b) => b.run_name.startsWith(`${name}/`) && b.aggregate_name === "median");
  const ms = (name) => median(name).real_time;
  return {
    build: ms("build"),
    save: ms("full_save"),
    bytes: median("full_save").bytes,
    load: ms("load"),
    forkEditMerge: ms("fork_edit_merge"),
    applyRemote: ms("apply_remote_changes"),
  };
}

const results = { ours: runOurs(), automerge: runWorkload(automerge), yjs: runWorkload(yjs) };

const rows = [
  ["build (ms)", "build"],
  ["full save (ms)", "save"],
  ["full save (bytes)", "bytes"],
  ["load (ms)", "load"],
  ["fork + 500/500 edits + merge (ms)", "forkEditMerge"],
  ["apply 200 remote changes (ms)", "applyRemote"],
];
const format = (value) =>
  value === undefined ? "n/a" : value >= 100 ? value.toFixed(0) : value.toPrecision(3);
console.log(`workspace: ${workload.contacts.length} contacts, ${workload.actions.length} actions, ` +
  `${workload.entries.length} entries; medians of ${RUNS} runs`);
console.log("| operation | ours (lib/crdt) | @automerge/automerge | yjs | automerge / ours |");
console.log("|---|---|---|---|---|");
for (const [label, key] of rows) {
  const ours = results.ours?.[key];
  const ratio = ours ? (results.automerge[key] / ours).toFixed(1) + "×" : "n/a";
  console.log(`| ${label} | ${format(ours)} | ${format(results.automerge[key])} | ` +
    `${format(results.yjs[key])} | ${ratio} |`);
}
