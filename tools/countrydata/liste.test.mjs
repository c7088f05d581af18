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

test("forms of government and capitals by the list's rules, as the sources of this round show them", () => {
    const liste = records([]);
    const feld = (code, name) => liste.find((r) => r.code === code).fields[feldNummer[name]];
    // The constitution of 2015: a prime minister leads the government, which answers to the assembly.
    assert.equal(feld('CG', 'Staatsform'), 'Semipräsidentielle Republik');
    // The constitution of 2026 names the presidential republic itself.
    assert.equal(feld('KZ', 'Staatsform'), 'Präsidialrepublik');
    // The parliament elected a president in April 2026, under the constitution of 2008.
    assert.equal(feld('MM', 'Staatsform'), 'Parlamentarische Republik');
    // The capital its basic law names, as Sucre for Bolivien; Ramallah is the seat of government.
    assert.equal(feld('PS', 'Hauptstadt'), 'Ost-Jerusalem');
    assert.equal(feld('BO', 'Hauptstadt'), 'Sucre');
});
