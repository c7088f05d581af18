// How wide a value stands in the details window, where each field has one line of its own: the
// program draws it in Liberation Sans at 8.25 pt (11 px at 96 dpi), narrowed to 95 %. The widths
// come from the font's own advance widths (Debian's fonts-liberation2); the program's hinting
// and kerning move a value by up to 3 px, so a value must leave that much of its line free.
import fs from 'node:fs';

const schriftDateien = [
    '/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf',
    '/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf',
];
const pixel = 11;
const schmaler = 0.95;
export const spielraum = 3;

// The lines in pixels, at 15 twips per pixel: the capital's 2415 twips, the form of government's
// 5895 (across both columns), languages' and currencies' 2895 (to the window's edge).
export const zeilen = { Hauptstadt: 161, Staatsform: 393, Amtssprache: 193, Waehrung: 193 };

// The advance widths of a TrueType font by character, from its 'cmap' (format 4, the Basic
// Multilingual Plane) and 'hmtx' tables.
function vorschuebe(datei) {
    const b = fs.readFileSync(datei);
    const tabellen = new Map();
    for (let i = 0; i < b.readUInt16BE(4); ++i) {
        const o = 12 + 16 * i;
        tabellen.set(b.toString('latin1', o, o + 4), b.readUInt32BE(o + 8));
    }
    const [head, hhea, hmtx, cmap] = ['head', 'hhea', 'hmtx', 'cmap'].map((t) => tabellen.get(t));
    const einheiten = b.readUInt16BE(head + 18);
    const metriken = b.readUInt16BE(hhea + 34);
    let tabelle = -1;
    for (let i = 0; i < b.readUInt16BE(cmap + 2); ++i) {
        const o = cmap + 4 + 8 * i;
        const sub = cmap + b.readUInt32BE(o + 4);
        if (b.readUInt16BE(o) === 3 && b.readUInt16BE(o + 2) === 1 && b.readUInt16BE(sub) === 4) tabelle = sub;
    }
    if (tabelle < 0) throw new Error(`${datei}: keine Zeichentabelle für Unicode`);
    const segmente = b.readUInt16BE(tabelle + 6) / 2;
    const enden = tabelle + 14;
    const anfaenge = enden + 2 * segmente + 2;
    const deltas = anfaenge + 2 * segmente;
    const versaetze = deltas + 2 * segmente;
    const glyphe = (c) => {
        for (let i = 0; i < segmente; ++i) {
            if (b.readUInt16BE(enden + 2 * i) < c) continue;
            const anfang = b.readUInt16BE(anfaenge + 2 * i);
            if (anfang > c) return 0;
            const versatz = b.readUInt16BE(versaetze + 2 * i);
            const delta = b.readInt16BE(deltas + 2 * i);
            if (!versatz) return (c + delta) & 0xffff;
            const g = b.readUInt16BE(versaetze + 2 * i + versatz + 2 * (c - anfang));
            return g ? (g + delta) & 0xffff : 0;
        }
        return 0;
    };
    return (c) => b.readUInt16BE(hmtx + 4 * Math.min(glyphe(c), metriken - 1)) / einheiten;
}

let vorschub = null;

// The width of a text in pixels, as the details window draws it.
export function breite(text) {
    if (!vorschub) {
        const datei = schriftDateien.find((d) => fs.existsSync(d));
        if (!datei) throw new Error(`Liberation Sans fehlt (Debian: fonts-liberation2): ${schriftDateien[0]}`);
        vorschub = vorschuebe(datei);
    }
    let summe = 0;
    for (const zeichen of text) summe += vorschub(zeichen.codePointAt(0));
    return summe * pixel * schmaler;
}

// Whether a value of the field stands whole on its line; fields without a line of their own fit.
export function passt(feld, text) {
    return !(feld in zeilen) || breite(text) + spielraum <= zeilen[feld];
}
