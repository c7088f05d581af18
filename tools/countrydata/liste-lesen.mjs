// Lists as the program reads them, and the records of earlier shipped lists that Quarvel ships
// as their history (verlauf.mjs).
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
