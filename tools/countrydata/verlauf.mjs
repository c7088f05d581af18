// Writes the history of the shipped list, as the repository's history holds every earlier
// version of assets/Liste.llf: assets/Liste-frueher.llf, every distinct record of them in the
// list's own format, and assets/Liste-fassungen.txt, which of those records each version held,
// named by the SHA-256 of its file. Quarvel remembers which shipped list the user's list came
// from by that SHA-256 and merges a newer list into the user's against it: a field that differs
// from it is the user's own, a country of it that the user's list lacks was deleted by the
// user. Needs git and none of the npm packages; the same history gives the same bytes. Run it
// again whenever Liste.llf has changed, also after a merge:
//   node tools/countrydata/verlauf.mjs
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { verlauf } from './liste-lesen.mjs';
import { encode } from './liste-schreiben.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const git = (cwd, ...args) => execFileSync('git', ['-C', cwd, ...args], { maxBuffer: 1 << 28 });
const root = git(here, 'rev-parse', '--show-toplevel').toString().trim();
const listPath = 'assets/Liste.llf';
const out = path.join(root, 'assets', 'Liste-frueher.llf');
const outVerzeichnis = path.join(root, 'assets', 'Liste-fassungen.txt');

// Every commit that changed the list, newest first, on every branch merged into this one:
// --full-history keeps a version that a merge replaced by the other side's.
const commits = git(root, 'log', '--full-history', '--format=%H', '--', listPath)
    .toString()
    .split('\n')
    .filter(Boolean);
const versionen = [];
for (const commit of commits) {
    try {
        versionen.push(git(root, 'show', `${commit}:${listPath}`));
    } catch {
        // the commit deleted the list
    }
}
// The list as it stands now is no earlier version, whenever it was committed.
const aktuell = fs.readFileSync(path.join(root, listPath));
const { rows, verzeichnis } = verlauf(versionen, aktuell);
fs.writeFileSync(out, rows.length ? encode(rows.map((r) => r.join('\t')).join('\r') + '\r\n') : Buffer.alloc(0));
fs.writeFileSync(outVerzeichnis, verzeichnis, 'latin1');
const anzahl = verzeichnis.split('\n').filter(Boolean).length;
console.log(`${path.relative(root, out)}: ${rows.length} records from ${anzahl} earlier versions of ${listPath}`);
