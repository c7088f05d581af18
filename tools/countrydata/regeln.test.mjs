// The rules of the fields that decide between values: node --test
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
    amtssprachen, gebaerdenspracheVerletzt, seitenverhaeltnisVerletzt, staatsformVerletzt, waehrungen,
} from './regeln.mjs';

test('the kind of republic follows from how the president is elected and whom the government answers to', () => {
    const faelle = [
        // [form, what the source says, breaks the rule]
        ['Semipräsidentielle Republik', 'direkt gewählter Präsident und der Nationalversammlung verantwortliche Regierung', false],
        ['Präsidialrepublik', 'direkt gewählter Präsident und der Nationalversammlung verantwortliche Regierung', true],
        ['Parlamentarische Republik', 'direkt gewählter Präsident und dem Parlament verantwortlicher Premierminister', true],
        ['Präsidialrepublik', 'direkt gewählter Präsident ist Regierungschef', false],
        ['Semipräsidentielle Republik', 'direkt gewählter Präsident ist Regierungschef', true],
        ['Parlamentarische Republik', 'Präsident vom Parlament gewählt und ihm verantwortlich', false],
        ['Präsidialrepublik', 'Präsident vom Parlament gewählt und ihm verantwortlich', true],
        // Sources that say neither are compared elsewhere (the Factbook's own words).
        ['Präsidialrepublik', 'CIA World Factbook 2015: presidential republic', false],
        // Forms that are no republic of the three kinds are left alone.
        ['Militärregierung', 'direkt gewählter Präsident ist Regierungschef', false],
    ];
    for (const [form, quelle, verletzt] of faelle)
        assert.equal(staatsformVerletzt(form, quelle) !== '', verletzt, `${form}: ${quelle}`);
});

test('a sign language is official only with its law named', () => {
    const faelle = [
        [['Koreanisch', 'Koreanische Gebärdensprache'], 'Korean Sign Language Act (2016)', false],
        [['Englisch', 'Neuseeländische Gebärdensprache'], 'New Zealand Sign Language Act 2006, Abschnitt 6', false],
        [['Koreanisch', 'Koreanische Gebärdensprache'], 'in Schulen gebraucht', true],
        [['Koreanisch', 'Koreanische Gebärdensprache'], 'Verfassung Südkoreas (1987)', true],
        [['Koreanisch'], 'Rahmengesetz über die koreanische Sprache (2005)', false],
    ];
    for (const [sprachen, quelle, verletzt] of faelle)
        assert.equal(gebaerdenspracheVerletzt(sprachen, quelle) !== '', verletzt, `${sprachen}: ${quelle}`);
});

test('a flag drawing has the proportion its row names', () => {
    const faelle = [
        ['<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="600" viewBox="0 0 1200 600">', '1:2', false],
        ['<svg xmlns="http://www.w3.org/2000/svg" width="900" height="600" viewBox="0 0 900 600">', '1:2', true],
        ['<svg viewBox="-72 -28 144 96">', '2:3', false],
        ['<svg viewBox="0 0 1000 600">', '3:5', false],
        ['<svg viewBox="0,0,1000,600">', '2:3', true],
        ['<svg width="300" height="200">', '2:3', false],
        ['<svg>', '2:3', true],
        ['<svg viewBox="0 0 900 600">', 'zwei zu drei', true],
    ];
    for (const [svg, verhaeltnis, verletzt] of faelle)
        assert.equal(seitenverhaeltnisVerletzt(svg, verhaeltnis) !== '', verletzt, `${svg} ${verhaeltnis}`);
});

test('languages too wide for their line are shortened, sign languages first, then fewer named', () => {
    // A line that holds so many characters.
    const zeile = (n) => (text) => text.length <= n;
    const faelle = [
        // [names, count, characters the line holds, value]
        [['Deutsch', 'Französisch'], 2, 99, 'Deutsch, Französisch'],
        [['Shona', 'Englisch', 'Nord-Ndebele'], 16, 99, 'Shona, Englisch, Nord-Ndebele und 13 weitere'],
        [['Shona', 'Englisch', 'Nord-Ndebele'], 16, 40, 'Shona, Englisch und 14 weitere'],
        [['Englisch', 'Maori', 'Neuseeländische Gebärdensprache'], 3, 40, 'Englisch, Maori, Gebärdensprache'],
        [['Deutsch', 'Französisch', 'Italienisch', 'Rätoromanisch'], 4, 40, 'Deutsch, Französisch und 2 weitere'],
        [['Maltesisch', 'Englisch', 'Maltesische Gebärdensprache'], 3, 37, 'Maltesisch, Englisch, Gebärdensprache'],
        [['Maltesisch', 'Englisch', 'Maltesische Gebärdensprache'], 3, 36, 'Maltesisch und 2 weitere'],
        [['Französisch', 'Ful', 'Malinke'], 'weitere', 30, 'Französisch, Ful und weitere'],
        // Where not even one fits, the most widely spoken stands and is cut on screen.
        [['Kinyarwanda', 'Englisch'], 2, 5, 'Kinyarwanda und eine weitere'],
    ];
    for (const [namen, anzahl, zeichen, wert] of faelle)
        assert.equal(amtssprachen(namen, anzahl, zeile(zeichen)), wert, `${namen} in ${zeichen} Zeichen`);
});

test('currencies too wide for their line leave out the adjective where the name stays unmistakable', () => {
    const welt = new Map([
        ['SZL', 'Swasiländischer Lilangeni'], ['ZAR', 'Südafrikanischer Rand'], ['ILS', 'Israelischer Neuer Schekel'],
        ['JOD', 'Jordanischer Dinar'], ['KWD', 'Kuwait-Dinar'], ['BHD', 'Bahrain-Dinar'], ['USD', 'US-Dollar'],
    ]);
    const zeile = (n) => (text) => text.length <= n;
    const faelle = [
        [[['SZL', 'Eswatinischer Lilangeni'], ['ZAR', 'Südafrikanischer Rand']], 99, 'Eswatinischer Lilangeni, Südafrikanischer Rand'],
        [[['SZL', 'Eswatinischer Lilangeni'], ['ZAR', 'Südafrikanischer Rand']], 35, 'Lilangeni, Südafrikanischer Rand'],
        [[['SZL', 'Eswatinischer Lilangeni'], ['ZAR', 'Südafrikanischer Rand']], 20, 'Lilangeni, Rand'],
        // "Dinar" alone could be Kuwait's or Bahrain's.
        [[['ILS', 'Israelischer Neuer Schekel'], ['JOD', 'Jordanischer Dinar']], 20, 'Neuer Schekel, Jordanischer Dinar'],
        [[['PAB', 'Panamaischer Balboa'], ['USD', 'US-Dollar']], 20, 'Balboa, US-Dollar'],
    ];
    for (const [liste, zeichen, wert] of faelle)
        assert.equal(waehrungen(liste, zeile(zeichen), welt), wert, `${liste} in ${zeichen} Zeichen`);
});
