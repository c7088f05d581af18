// The history of the shipped list: node --test
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { kennung, records, verlauf, verlaufZeilen } from './liste-lesen.mjs';
import { encode } from './liste-schreiben.mjs';

const kiew = 'EU\tUkraine\tKiew\tUkrainisch';
const kyjiw = 'EU\tUkraine\tKyjiw\tUkrainisch';
const aegypten = 'AF\tÄgypten\tKairo\tArabisch';
const padded = (line) => [...line.split('\t'), ...Array(13 - line.split('\t').length).fill('')];

test('a list in Windows-1252 with CR between records and CR LF after the last', () => {
    assert.deepEqual(records(encode(`${aegypten}\r${kiew}\r\n`)), [padded(aegypten), padded(kiew)]);
});

test('a list in UTF-8, with and without byte-order mark, with CR LF after every record', () => {
    const utf8 = Buffer.from(`${aegypten}\r\n${kiew}\r\n`, 'utf8');
    assert.deepEqual(records(utf8), [padded(aegypten), padded(kiew)]);
    assert.deepEqual(records(Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), utf8])), records(utf8));
});

test('empty lines hold no record; fields beyond the sort key are dropped, the sort key set anew', () => {
    const rows = verlaufZeilen([encode(`\r${kiew}\t\t\t\t\t\t\t\t\t\tKIEW\tmehr\r\r\n`)], Buffer.alloc(0));
    assert.deepEqual(rows, [[...padded(kiew), 'Ukraine']]);
});

test('every distinct record of the earlier versions, none of the current one', () => {
    const erste = encode(`${aegypten}\r${kiew}\r\n`);
    const zweite = encode(`${aegypten}\r${kyjiw}\r\n`);
    const aktuell = encode(`${kyjiw}\r\n`);
    assert.deepEqual(
        verlaufZeilen([aktuell, zweite, erste, erste], aktuell).map((r) => r[2]),
        ['Kairo', 'Kiew', 'Kyjiw'],
    );
    assert.deepEqual(verlaufZeilen([aktuell], aktuell), []);
});

test('each earlier version by its SHA-256 with the places of its records, newest first, once', () => {
    const erste = encode(`${aegypten}\r${kiew}\r\n`);
    const zweite = encode(`${aegypten}\r${kyjiw}\r\n`);
    const aktuell = encode(`${kyjiw}\r\n`);
    const { rows, verzeichnis } = verlauf([aktuell, zweite, erste, zweite, erste], aktuell);
    assert.deepEqual(rows.map((r) => r[2]), ['Kairo', 'Kiew', 'Kyjiw']);
    assert.equal(verzeichnis, `${kennung(zweite)}\t0,2\n${kennung(erste)}\t0-1\n`);
    assert.match(kennung(erste), /^[0-9a-f]{64}$/);
    assert.equal(verlauf([aktuell], aktuell).verzeichnis, '');
});
