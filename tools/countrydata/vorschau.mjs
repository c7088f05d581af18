// Prints the records as the generator builds them so far, and what its sources disagree on.
import { records } from './liste.mjs';

const report = [];
for (const r of records(report)) console.log(`${r.code}\t${r.fields.join('\t')}`);
console.log(`\n${report.length} Abweichungen zwischen den Quellen:`);
console.log(report.join('\n'));
