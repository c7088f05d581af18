// Writes assets/Liste-frueher.llf: every distinct record of every earlier shipped Liste.llf, as
// the repository's history holds them, in the list's own format. Quarvel takes a record of the
// user's list that equals one of them as never changed by the user, and so offers the shipped
// list's newer facts for it; a country among them that the user's list lacks was deleted by the
// user and stays deleted. Needs git and none of the npm packages. Run it again whenever
// Liste.llf has changed, also after a merge:
//   node tools/countrydata/verlauf.mjs
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { verlaufZeilen } from './liste-lesen.mjs';
import { encode } from './liste-schreiben.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const git = (cwd, ...args) => execFileSync('git', ['-C', cwd, ...args], { maxBuffer: 1 << 28 });
const root = git(here, 'rev-parse', '--show-toplevel').toString().trim();
const listPath = 'assets/Liste.llf';
const out = path.join(root, 'assets', 'Liste-frueher.llf');

// Every commit that changed the list, on every branch merged into this one: --full-history
// keeps a version that a merge replaced by the other side's.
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
const rows = verlaufZeilen(versionen, aktuell);
fs.writeFileSync(out, rows.length ? encode(rows.map((r) => r.join('\t')).join('\r') + '\r\n') : Buffer.alloc(0));
const frueher = new Set(versionen.filter((v) => Buffer.compare(v, aktuell) !== 0).map((v) => v.toString('base64')));
console.log(`${path.relative(root, out)}: ${rows.length} records from ${frueher.size} earlier versions of ${listPath}`);
