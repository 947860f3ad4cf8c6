// Opens a saved workspace as a device does on start: this fresh process loads the save with one
// library and reads every field. run.mjs runs it under /usr/bin/time for its peak memory.
//
//   node open.mjs LIBRARY FILE   prints {"load_ms": …, "read_ms": …, "fields": …}
import { readFileSync } from "node:fs";

import { libraries } from "./libraries.mjs";

const [name, file] = process.argv.slice(2);
const library = libraries[name];
const bytes = new Uint8Array(readFileSync(file));
const start = performance.now();
const doc = library.load(bytes);
const loaded = performance.now();
const fields = library.readAll(doc);
const read = performance.now();
console.log(JSON.stringify({ load_ms: loaded - start, read_ms: read - loaded, fields }));
