// The country list as the program writes it: sorted by continent code and sort key, field 13
// the sort key, Windows-1252, CR between records and CR LF after the last.
import fs from 'node:fs';

export function sortKey(staat) {
    const fold = { Ä: 'A', ä: 'a', Ü: 'U', ü: 'u', Ö: 'O', ö: 'o', ß: 's' };
    return [...staat].map((c) => fold[c] ?? c).join('');
}

// Ordinal comparison by UTF-16 code unit, which the list's characters (all below U+FFFF)
// order as the program does.
const ordinal = (a, b) => (a < b ? -1 : a > b ? 1 : 0);

const windows1252 = (() => {
    const decoder = new TextDecoder('windows-1252');
    const table = new Map();
    for (let b = 0; b < 256; ++b) table.set(decoder.decode(Uint8Array.of(b)), b);
    return table;
})();

export function encode(text) {
    const bytes = [];
    for (const c of text) {
        const b = windows1252.get(c);
        if (b === undefined) throw new Error(`character ${c} (U+${c.codePointAt(0).toString(16)}) has no byte`);
        bytes.push(b);
    }
    return Buffer.from(bytes);
}

export function writeList(file, records) {
    const rows = records.map((r) => [...r.fields, sortKey(r.fields[1])]);
    rows.sort((a, b) => ordinal(a[0], b[0]) || ordinal(a[13], b[13]));
    for (let i = 1; i < rows.length; ++i)
        if (rows[i][0] === rows[i - 1][0] && rows[i][13] === rows[i - 1][13])
            throw new Error(`two records share continent and key: ${rows[i][1]}`);
    const text = rows.map((r) => r.join('\t')).join('\r') + '\r\n';
    fs.writeFileSync(file, encode(text));
    return rows;
}
