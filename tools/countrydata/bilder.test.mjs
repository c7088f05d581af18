// The flags' proportions, in the drawings and in the shipped pictures: node --test
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { flaggenmasse, flaggenSvg, flaggeVerletzt } from './bilder.mjs';
import { records } from './liste.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const assets = path.join(here, '../../assets');
const liste = records([]);

// Width and height of a JPEG file, from its first frame header.
function jpegGroesse(datei) {
    const b = fs.readFileSync(datei);
    for (let o = 2; o + 9 < b.length;) {
        const marker = b[o + 1];
        if (marker >= 0xc0 && marker <= 0xcf && ![0xc4, 0xc8, 0xcc].includes(marker))
            return [b.readUInt16BE(o + 7), b.readUInt16BE(o + 5)];
        o += 2 + b.readUInt16BE(o + 2);
    }
    throw new Error(`${datei}: kein Bildkopf`);
}

test('a row of the proportions needs a source, and a proportion unless the flag is no rectangle', () => {
    const svg = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 900 600">';
    const faelle = [
        // [row, breaks it]
        [{ verhaeltnis: '2:3', quelle: 'Flaggengesetz' }, false],
        [{ verhaeltnis: '3:5', quelle: 'Flaggengesetz' }, true],
        [{ verhaeltnis: '2:3', quelle: '' }, true],
        [{ verhaeltnis: '', quelle: 'Flaggengesetz' }, true],
        [{ verhaeltnis: '', quelle: 'keine Rechteckflagge (Verfassung)' }, false],
    ];
    for (const [zeile, verletzt] of faelle)
        assert.equal(flaggeVerletzt(svg, zeile) !== '', verletzt, JSON.stringify(zeile));
});

test('every flag of the list has its proportion with a source, and its drawing has it', () => {
    const masse = flaggenmasse();
    for (const { code } of liste) {
        assert.ok(masse.has(code), `${code}: keine Zeile in overrides/flaggenmasse.tsv`);
        assert.doesNotThrow(() => flaggenSvg(code, []), `${code}: die Zeichnung hat nicht das Verhältnis ihrer Zeile`);
    }
    const fremd = [...masse.keys()].filter((c) => !liste.some((r) => r.code === c));
    assert.deepEqual(fremd, [], 'Zeilen ohne Staat der Liste');
});

test('Zypern ships in 3:5, as the government specifies it, not in the flag set\'s 2:3', () => {
    assert.equal(flaggenmasse().get('CY').verhaeltnis, '3:5');
    assert.match(fs.readFileSync(flaggenSvg('CY', []), 'utf8'), /viewBox="0 0 1000 600"/);
});

test('every shipped flag picture has its flag\'s proportion, in both sizes', () => {
    const masse = flaggenmasse();
    for (const { code, fields } of liste) {
        const { verhaeltnis } = masse.get(code) ?? {};
        if (!verhaeltnis) continue;
        const [h, w] = verhaeltnis.split(':').map(Number);
        for (const [endung, breite] of [['.jpg', 300], ['@2x.jpg', 600]]) {
            const datei = path.join(assets, 'flags', fields[1] + endung);
            const [b, hoehe] = jpegGroesse(datei);
            assert.equal(b, breite, `${datei}: Breite`);
            // As the drawings are checked: within 1 %, and a pixel for the rounding.
            assert.ok(Math.abs(hoehe - (breite * h) / w) <= 1 + (0.01 * breite * h) / w,
                `${datei}: ${b} x ${hoehe}, das Verhältnis ${verhaeltnis} verlangt die Höhe ${Math.round((breite * h) / w)}`);
        }
    }
});
