// The shipped list holds every fact whole: node --test
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { records as gelesen } from './liste-lesen.mjs';
import { feldNummer, records } from './liste.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const ganz = [
    ['Schweiz', 'Amtssprache', 'Deutsch, Französisch, Italienisch, Rätoromanisch'],
    ['Ruanda', 'Amtssprache', 'Kinyarwanda, Englisch, Französisch, Suaheli'],
    ['Südkorea', 'Amtssprache', 'Koreanisch, Koreanische Gebärdensprache'],
    ['Malta', 'Amtssprache', 'Maltesisch, Englisch, Maltesische Gebärdensprache'],
    ['Neuseeland', 'Amtssprache', 'Englisch, Maori, Neuseeländische Gebärdensprache'],
    ['Simbabwe', 'Amtssprache', 'Shona, Englisch, Nord-Ndebele und 13 weitere'],
    ['Bolivien', 'Amtssprache', 'Spanisch, Quechua, Aymara und 34 weitere'],
    ['Eswatini', 'Waehrung', 'Eswatinischer Lilangeni, Südafrikanischer Rand'],
    ['Palästina', 'Waehrung', 'Israelischer Neuer Schekel, Jordanischer Dinar'],
];

test('values too wide for the details window stay whole in the records; the report names them', () => {
    const report = [];
    const liste = records(report);
    for (const [staat, feld, wert] of ganz) {
        const r = liste.find((x) => x.fields[1] === staat);
        assert.ok(r, staat);
        assert.equal(r.fields[feldNummer[feld]], wert, `${staat} ${feld}`);
        assert.ok(report.some((z) => z.includes(`${staat}: "${wert}"`) && z.includes('Anzeige')),
            `${staat}: the report names the value the display shortens`);
    }
});

test('the shipped list holds the whole values', () => {
    const liste = gelesen(fs.readFileSync(path.join(here, '../../assets/Liste.llf')));
    for (const [staat, feld, wert] of ganz)
        assert.equal(liste.find((f) => f[1] === staat)?.[feldNummer[feld]], wert, `${staat} ${feld}`);
});
