// Lists as the program reads them, and the history of the shipped list that Quarvel ships beside
// it (verlauf.mjs).
import { createHash } from 'node:crypto';
import { sortKey } from './liste-schreiben.mjs';

// Fields 0 to 12 are what a record says; field 13, the sort key, follows from the country.
const Felder = 13;

// The program's reading of a list file: UTF-8 when it starts with the byte-order mark or is
// valid UTF-8 beyond ASCII, Windows-1252 otherwise.
export function decode(bytes) {
    if (bytes.length >= 3 && bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf)
        return new TextDecoder('utf-8').decode(bytes.subarray(3));
    if (bytes.some((b) => b >= 0x80)) {
        try {
            return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
        } catch {
            // not UTF-8: the list's own code page
        }
    }
    return new TextDecoder('windows-1252').decode(bytes);
}

// The records of a list file, fields 0 to 12 each: a record ends at CR or CR LF, TAB separates
// the fields, empty lines hold no record.
export function records(bytes) {
    return decode(bytes)
        .split(/\r\n?/)
        .filter((line) => line !== '')
        .map((line) => {
            const fields = line.split('\t').slice(0, Felder);
            while (fields.length < Felder) fields.push('');
            return fields;
        });
}

// Every distinct record of the earlier versions (the bytes of each file) but those that are
// the current file, with its sort key, sorted as the list is and then by the whole record, so
// that the same history always gives the same file.
export function verlaufZeilen(versionen, aktuell) {
    const seen = new Map();
    for (const bytes of versionen) {
        if (Buffer.compare(bytes, aktuell) === 0) continue;
        for (const fields of records(bytes)) seen.set(fields.join('\t'), fields);
    }
    const ordinal = (a, b) => (a < b ? -1 : a > b ? 1 : 0);
    return [...seen.values()]
        .map((fields) => [...fields, sortKey(fields[1])])
        .sort((a, b) => ordinal(a[0], b[0]) || ordinal(a[13], b[13]) || ordinal(a.join('\t'), b.join('\t')));
}

// A shipped list's name in the history: the SHA-256 of its file, as Quarvel remembers it.
export function kennung(bytes) {
    return createHash('sha256').update(bytes).digest('hex');
}

// Ascending places as runs: [0, 1, 2, 5, 7, 8] gives "0-2,5,7-8".
function laeufe(plaetze) {
    const teile = [];
    for (let i = 0; i < plaetze.length; ) {
        let j = i;
        while (j + 1 < plaetze.length && plaetze[j + 1] === plaetze[j] + 1) j++;
        teile.push(j > i ? `${plaetze[i]}-${plaetze[j]}` : `${plaetze[i]}`);
        i = j + 1;
    }
    return teile.join(',');
}

// The history of the shipped list from its versions (the bytes of each file, newest first):
// rows, every distinct record of the earlier versions (verlaufZeilen), and verzeichnis, one
// line for each earlier version, newest first and each once: its SHA-256, TAB, the places of
// its records among the rows, counted from 0. The current file is no earlier version.
export function verlauf(versionen, aktuell) {
    const rows = verlaufZeilen(versionen, aktuell);
    const platz = new Map(rows.map((row, i) => [row.slice(0, Felder).join('\t'), i]));
    const gesehen = new Set([kennung(aktuell)]);
    let verzeichnis = '';
    for (const bytes of versionen) {
        const name = kennung(bytes);
        if (gesehen.has(name)) continue;
        gesehen.add(name);
        const plaetze = [...new Set(records(bytes).map((fields) => platz.get(fields.join('\t'))))];
        plaetze.sort((a, b) => a - b);
        verzeichnis += `${name}\t${laeufe(plaetze)}\n`;
    }
    return { rows, verzeichnis };
}
