// Opens a saved workspace as a device does on start: this fresh process loads the save with one
// library and reads every field. run.mjs runs it under /usr/bin/time for its peak memory.
//
//   node open.mjs LIBRARY FILE
//     prints {"load_ms": …, "load_cpu_ms": …, "read_ms": …, "read_cpu_ms": …, "fields": …}
//   node open.mjs LIBRARY baseline
//     only starts the library: the memory every run has before it loads anything
import { readFileSync } from "node:fs";

import { libraries } from "./libraries.mjs";

const [name, file] = process.argv.slice(2);
const library = libraries[name];
if (file === "baseline") process.exit(library ? 0 : 1);
const bytes = new Uint8Array(readFileSync(file));
const cpu = () => {
  const { user, system } = process.cpuUsage();
  return (user + system) / 1000;
};
const start = performance.now();
const cpuStart = cpu();
const doc = library.load(bytes);
const loaded = performance.now();
const cpuLoaded = cpu();
const fields = library.readAll(doc);
const read = performance.now();
const cpuRead = cpu();
console.log(JSON.stringify({
  load_ms: loaded - start, load_cpu_ms: cpuLoaded - cpuStart,
  read_ms: read - loaded, read_cpu_ms: cpuRead - cpuLoaded, fields,
}));
