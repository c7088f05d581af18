// The rules of the fields that decide between values: node --test
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { gebaerdenspracheVerletzt, seitenverhaeltnisVerletzt, staatsformVerletzt } from './regeln.mjs';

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
