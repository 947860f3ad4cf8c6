// Runs the workspace workload on the npm CRDT libraries that are installed, runs the C++
// benchmark of our document library on the same workload, and prints one table per history
// shape and size. See bench/README.md.
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { libraries } from "./libraries.mjs";
import {
  deviceEdits, makeNoteLog, makeNotedPeople, makePeople, makeWorkload, NOTE_LOG_FIELD,
  peopleChecksum, workloadChecksum,
} from "./workload.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const RUNS = Number(process.env.RUNS ?? 3);
const SCALES = (process.env.SCALES ?? "1,2,4").split(",").map(Number);
const CONCURRENT_EDITS = 500;
const REMOTE_CHANGES = 200;
const OURS = process.env.ORVELLA_CRDT_BENCH ??
  resolve(here, "../../build/bench/bench/crdt/orvella_crdt_bench");
const OURS_OPEN = process.env.ORVELLA_CRDT_OPEN ?? join(dirname(OURS), "orvella_crdt_open");
// The shapes: [title, the benchmarks' `history` argument, key]. `HISTORIES=per-record` (a
// comma-separated list of keys) limits the shapes run. The first three are the workspace with
// each history, then the people, one commit each, then one per field edit, then those people
// with notes grown by many small appends, one commit each, and last the people with a log of
// short dated notes, each appended to a list in a commit of its own.
const SHAPES = [
  ["one commit", 0, "one"],
  ["one commit per record", 1, "per-record"],
  ["one commit per record, then one per field edit", 2, "device"],
  ["people, one commit each, then one per field edit", 3, "people"],
  ["people, then notes grown by one commit per appended sentence", 4, "notes"],
  ["people, then a log of short notes, one commit per note appended to a list", 5, "log"],
].filter(([, , key]) => !process.env.HISTORIES || process.env.HISTORIES.split(",").includes(key));
const scratch = mkdtempSync(join(tmpdir(), "crdt-compare-"));

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// CPU milliseconds of this process (all its threads, as the C++ benchmark counts its own): on a
// shared machine they vary far less than the wall clock.
function cpuMilliseconds() {
  const { user, system } = process.cpuUsage();
  return (user + system) / 1000;
}

// Median CPU milliseconds of `body` over RUNS runs, each after an untimed `setup(run)` and
// followed by an untimed `after(prepared, result)`; the last result is returned.
function measure(setup, body, after = () => {}) {
  const times = [];
  let result;
  for (let run = 0; run < RUNS; run++) {
    if (run > 0) after(undefined, result);
    const prepared = setup(run);
    const start = cpuMilliseconds();
    result = body(prepared);
    times.push(cpuMilliseconds() - start);
    after(prepared, undefined);
  }
  return { ms: median(times), result };
}

// Loading a save in a fresh process and reading every field: median CPU time and peak memory
// (MiB).
function openFresh(command, args) {
  const runs = [];
  for (let run = 0; run < RUNS; run++) {
    const child = spawnSync("/usr/bin/time", ["-f", "rss_kb %M", command, ...args],
      { encoding: "utf8", maxBuffer: 1 << 24 });
    const rss = /rss_kb (\d+)/.exec(child.stderr);
    if (child.status !== 0 || !rss) throw new Error(`${command} failed: ${child.stderr}`);
    const { load_cpu_ms: load, read_cpu_ms: read } =
      JSON.parse(child.stdout.trim().split("\n").pop());
    runs.push({ ms: load + read, mib: Number(rss[1]) / 1024 });
  }
  return { ms: median(runs.map((run) => run.ms)), mib: median(runs.map((run) => run.mib)) };
}

// Median peak memory (MiB) of a process that starts and ends without loading anything: the
// runtime's own baseline, taken off the fresh-process figures.
function baselineMemory(command, args) {
  const runs = [];
  for (let run = 0; run < RUNS; run++) {
    const child = spawnSync("/usr/bin/time", ["-f", "rss_kb %M", command, ...args],
      { encoding: "utf8" });
    const rss = /rss_kb (\d+)/.exec(child.stderr);
    if (child.status !== 0 || !rss) throw new Error(`${command} failed: ${child.stderr}`);
    runs.push(Number(rss[1]) / 1024);
  }
  return median(runs);
}

const PEOPLE_HISTORY = 3;
const NOTES_HISTORY = 4;
const LOG_HISTORY = 5;
const isPeople = (history) => history >= PEOPLE_HISTORY;

// The edits of the merge benchmarks: 500 on each side, half of the remote ones on the local
// ones' fields (250 conflicting fields).
function concurrentEdits(workload) {
  const local = [];
  const remote = [];
  const { records } = workload.local;
  for (let index = 0; index < CONCURRENT_EDITS; index++) {
    local.push([records[index].id, workload.editTexts[index]]);
    remote.push([
      records[index + CONCURRENT_EDITS / 2].id,
      workload.editTexts[index + CONCURRENT_EDITS],
    ]);
  }
  return { local, remote };
}

// Writes a shape: the workspace in one commit, one per record, or one per record and then one per
// field edit; or the people, one commit each and then one per field edit (their notes' appends
// among those edits).
function buildShape(library, workload, history) {
  const doc = library.build(workload, history > 0);
  if (isPeople(history)) {
    let edited = doc;
    for (const [person, field, value] of workload.edits) {
      const { id } = workload.people[person];
      edited = field === NOTE_LOG_FIELD ? library.append(edited, "people", id, field, value)
        : library.editFields(edited, "people", field, [[id, value]]);
    }
    return edited;
  }
  if (history < 2) return doc;
  const edits = deviceEdits(workload);
  const edited = library.editEach(doc, "contacts", "context", edits.contacts);
  return library.editEach(edited, "entries", "text", edits.entries);
}

// The `run`-th edit a device makes in the benchmarks: a text field of a record rewritten.
function localEdit(library, doc, workload, run) {
  const { collection, field, records } = workload.local;
  return library.editFields(doc, collection, field, [[records[run].id, workload.editTexts[run]]]);
}

function runLibrary(name, library, workload, history) {
  // Frees documents no longer used, for the libraries that need it.
  const free = (...docs) => {
    for (const doc of docs) if (doc && library.free) library.free(doc);
  };
  const freeResult = (prepared, result) => free(result);
  const build = measure(() => null, () => buildShape(library, workload, history), freeResult);
  const base = build.result;
  // The first save of a document just built encodes its whole history.
  const firstSaveBuilt = measure(() => buildShape(library, workload, history),
    (doc) => library.save(doc), (prepared) => free(prepared));
  // A device saves after an edit; the edit is not timed.
  const save = measure(
    (run) => localEdit(library, library.fork(base), workload, run),
    (doc) => library.save(doc),
    (prepared) => free(prepared));
  const bytes = library.save(base);
  const load = measure(() => null, () => library.load(bytes), freeResult);
  free(load.result);
  // A device that opened its workspace saves its first edit.
  const firstSaveLoaded = measure(
    (run) => localEdit(library, library.load(bytes), workload, run),
    (doc) => library.save(doc),
    (prepared) => free(prepared));
  // The incremental save a device sends after one edit: what is new since the heads before it.
  let live = library.load(bytes);
  let sinceHeads;
  const saveSince = measure(
    (run) => {
      sinceHeads = library.heads(live);
      live = localEdit(library, live, workload, run);
      return live;
    },
    (doc) => library.saveSince(doc, sinceHeads));
  free(live);
  const file = join(scratch, `${name}.bin`);
  writeFileSync(file, bytes);
  const fresh = openFresh(process.execPath, [join(here, "open.mjs"), name, file]);
  const baseline = baselineMemory(process.execPath, [join(here, "open.mjs"), name, "baseline"]);
  const { local: localEdits, remote: remoteEdits } = concurrentEdits(workload);
  // Merging many one-edit changes alone: the forks and edits are not timed.
  const { collection, field } = workload.local;
  const remoteOnes = library.editEach(library.fork(base), collection, field, remoteEdits);
  const mergeMany = measure(
    () => library.editEach(library.fork(base), collection, field, localEdits),
    (local) => library.merge(local, remoteOnes), freeResult);
  free(remoteOnes);
  const forkEditMerge = measure(() => library.fork(base), (local) => {
    const remote = library.fork(local);
    const edited = library.editFields(local, collection, field, localEdits);
    const remoteEdited = library.editFields(remote, collection, field, remoteEdits);
    return [library.merge(edited, remoteEdited), remoteEdited];
  }, (prepared, result) => free(...(result ?? [])));
  free(...forkEditMerge.result);
  // The device history gave contact i the i-th text: writing it again would change nothing, and
  // the engine, which drops such writes, would then send and apply empty changes.
  const edits = [];
  for (let index = 0; index < REMOTE_CHANGES; index++) {
    edits.push([workload.remote.records[index].id, workload.editTexts[REMOTE_CHANGES + index]]);
  }
  const changes = library.remoteChanges(base, workload.remote, edits);
  const applyRemote = measure(() => library.fork(base), (local) => library.applyEach(local, changes),
    freeResult);
  if (String(library.heads(applyRemote.result)) === String(library.heads(base))) {
    throw new Error(`${name}: the remote changes changed nothing, so their apply timed no work`);
  }
  free(applyRemote.result, base);
  // Lists grown one append per change, saved whole: the entries' ids, and numbers.
  const appendedBytes = (items) => {
    const doc = library.appendEach(items);
    const size = library.save(doc).length;
    free(doc);
    return size;
  };
  // The list figures do not depend on the workspace's history: measured with the per-record shape.
  const appendIds = history === 1 ? appendedBytes(workload.entries.map((entry) => entry.id)) : undefined;
  const appendNumbers = history === 1 ? appendedBytes(workload.entries.map((entry, index) => index))
    : undefined;
  return {
    appendIds, appendNumbers,
    build: build.ms, firstSaveBuilt: firstSaveBuilt.ms, save: save.ms, saveSince: saveSince.ms,
    bytes: bytes.length, load: load.ms, firstSaveLoaded: firstSaveLoaded.ms, open: fresh.ms,
    memory: fresh.mib, netMemory: fresh.mib - baseline, mergeMany: mergeMany.ms,
    forkEditMerge: forkEditMerge.ms, applyRemote: applyRemote.ms,
  };
}

// Our figures for every shape and size: Google Benchmark medians, and fresh processes of
// orvella_crdt_open on the save it writes.
function runOurs(workload, people, notedPeople, noteLog) {
  if (!existsSync(OURS) || !existsSync(OURS_OPEN)) {
    console.error(`C++ benchmarks not found at ${OURS}; build them first (see bench/README.md).`);
    return null;
  }
  const output = execFileSync(OURS, [
    "--benchmark_format=json",
    "--benchmark_filter=^(build|first_save_after_build|full_save|save_since_one_edit|load|" +
      "first_save_after_load|merge_one_edit_changes|fork_edit_merge|apply_remote_changes|" +
      "list_append_ids_save|list_append_numbers_save)/" +
      `history:(${SHAPES.map(([, history]) => history).join("|")})/` +
      `scale:(${SCALES.join("|")})/`,
    `--benchmark_repetitions=${RUNS}`,
    "--benchmark_report_aggregates_only=true",
  ], { encoding: "utf8", maxBuffer: 1 << 26 });
  const report = JSON.parse(output);
  if (report.context.workload_checksum !== workloadChecksum(workload) ||
      report.context.people_checksum !== peopleChecksum(people) ||
      report.context.noted_people_checksum !== peopleChecksum(notedPeople) ||
      report.context.note_log_checksum !== peopleChecksum(noteLog)) {
    console.error("warning: the C++ and Node workloads differ");
  }
  const figures = {};
  const baseline = baselineMemory(OURS_OPEN, ["baseline"]);
  for (const [, history, key] of SHAPES) {
    for (const scale of SCALES) {
      const suffix = `/history:${history}/scale:${scale}/`;
      // One repetition reports no aggregates: its only run is the median.
      const median = (name) => report.benchmarks.find((b) =>
        b.run_name.startsWith(name + suffix) &&
        (RUNS === 1 ? b.run_type === "iteration" : b.aggregate_name === "median"));
      const file = join(scratch, `ours-${key}-${scale}.bin`);
      execFileSync(OURS_OPEN, ["save", key, String(scale), file]);
      const fresh = openFresh(OURS_OPEN, ["open", file]);
      figures[`${history}/${scale}`] = {
        build: median("build").real_time,
        firstSaveBuilt: median("first_save_after_build").real_time,
        save: median("full_save").real_time,
        saveSince: median("save_since_one_edit").real_time,
        bytes: median("full_save").bytes,
        load: median("load").real_time,
        firstSaveLoaded: median("first_save_after_load").real_time,
        open: fresh.ms,
        memory: fresh.mib,
        netMemory: fresh.mib - baseline,
        mergeMany: median("merge_one_edit_changes").real_time,
        appendIds: history === 1 ? median("list_append_ids_save").bytes : undefined,
        appendNumbers: history === 1 ? median("list_append_numbers_save").bytes : undefined,
        forkEditMerge: median("fork_edit_merge").real_time,
        applyRemote: median("apply_remote_changes").real_time,
      };
    }
  }
  return figures;
}

const rows = [
  ["build (ms)", "build"],
  ["first save after the build (ms)", "firstSaveBuilt"],
  ["save after an edit (ms)", "save"],
  ["save since the heads before one edit (ms)", "saveSince"],
  ["full save (bytes)", "bytes"],
  ["load (ms)", "load"],
  ["first save after a load and an edit (ms)", "firstSaveLoaded"],
  ["fresh process: load + read every field (ms)", "open"],
  ["fresh process: peak memory (MiB)", "memory"],
  ["fresh process: memory net of the runtime baseline (MiB)", "netMemory"],
  ["merge of 500 + 500 one-edit changes (ms)", "mergeMany"],
  ["list of one-append changes, entry ids: full save (bytes)", "appendIds"],
  ["list of one-append changes, numbers: full save (bytes)", "appendNumbers"],
  ["fork + 500/500 edits + merge (ms)", "forkEditMerge"],
  ["apply 200 remote changes (ms)", "applyRemote"],
];
const format = (value) =>
  value === undefined ? "n/a" : value >= 100 ? value.toFixed(0) : value.toPrecision(3);

const ours = runOurs(makeWorkload(1), makePeople(1), makeNotedPeople(1), makeNoteLog(1));
// `LIBRARIES=engine` (a comma-separated list) limits the npm libraries run.
const names = Object.keys(libraries).filter((name) =>
  !process.env.LIBRARIES || process.env.LIBRARIES.split(",").includes(name));
if (!names.includes("engine")) {
  console.error("automerge's engine (@automerge/automerge-wasm) is not installed: run npm ci.");
}
for (const [shape, history] of SHAPES) {
  for (const scale of SCALES) {
    const workload = history === LOG_HISTORY ? makeNoteLog(scale)
      : history === NOTES_HISTORY ? makeNotedPeople(scale)
      : history === PEOPLE_HISTORY ? makePeople(scale) : makeWorkload(scale);
    const results = Object.fromEntries(
      names.map((name) => [name, runLibrary(name, libraries[name], workload, history)]));
    const mine = ours?.[`${history}/${scale}`];
    const notes = workload.edits?.filter(([, field]) => field === NOTE_LOG_FIELD).length;
    const size = isPeople(history) ? `${workload.people.length} people` +
      (notes ? `, ${notes} notes, ${workload.edits.length - notes} field edits` : "") :
      `${workload.contacts.length} contacts, ${workload.actions.length} actions, ` +
      `${workload.entries.length} entries`;
    console.log(`\n${shape}, ${scale}× (${size}); medians of ${RUNS} runs, CPU time`);
    const others = names.map((name) => libraries[name].name);
    const ratios = names.filter((name) => name !== "yjs");
    console.log(`| operation | ours | ${others.join(" | ")} |` +
      ratios.map((name) => ` ${libraries[name].name} / ours |`).join(""));
    console.log(`|---|---|${names.map(() => "---|").join("")}${ratios.map(() => "---|").join("")}`);
    for (const [label, key] of rows) {
      if (mine?.[key] === undefined && names.every((name) => results[name][key] === undefined)) {
        continue;
      }
      const cells = names.map((name) => format(results[name][key]));
      const ratio = (name) =>
        mine?.[key] ? (results[name][key] / mine[key]).toFixed(2) + "×" : "n/a";
      console.log(`| ${label} | ${format(mine?.[key])} | ${cells.join(" | ")} |` +
        ratios.map((name) => ` ${ratio(name)} |`).join(""));
    }
  }
}
rmSync(scratch, { recursive: true, force: true });
