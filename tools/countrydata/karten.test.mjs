// Which state each atlas unit is drawn as: node --test
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { kartenteilVerletzt, staatDerEinheit } from './karten.mjs';

const staaten = new Set(['SO', 'CY', 'FI', 'DK', 'AU', 'XK', 'DE']);
const zeile = (mehr) => ({ einheit: 'X', souveraen: '-', staat: '-', iso: '', grund: '', ...mehr });

test('a unit that belongs to a state is drawn as it, or says why not', () => {
    const faelle = [
        [zeile({ einheit: 'Somaliland', souveraen: 'SO', staat: 'SO' }), false],
        [zeile({ einheit: 'Greenland', souveraen: 'DK', iso: 'GL', grund: 'eigenes Land im Königreich' }), false],
        [zeile({ einheit: 'Greenland', souveraen: 'DK', iso: 'GL' }), true],
        [zeile({ einheit: 'Åland', souveraen: 'FI', staat: 'SE', iso: 'AX' }), true],
        [zeile({ einheit: 'Somaliland', souveraen: 'SO', staat: 'SL' }), true],
        [zeile({ einheit: 'Bir Tawil', grund: 'von keinem Staat beansprucht' }), false],
        [zeile({ einheit: 'Saarland', souveraen: 'DE', iso: 'DE', grund: 'ein Bundesland' }), true],
        [zeile({ einheit: 'Nirgendwo', souveraen: 'DE', iso: 'QQ', grund: 'kein Code' }), true],
    ];
    for (const [z, verletzt] of faelle)
        assert.equal(kartenteilVerletzt(z, staaten) !== '', verletzt, JSON.stringify(z));
});

test('a unit is drawn by its row, else as the country of the list it is', () => {
    const zeilen = new Map([
        ['Somaliland', zeile({ einheit: 'Somaliland', souveraen: 'SO', staat: 'SO' })],
        ['Ashmore and Cartier Is.', zeile({ einheit: 'Ashmore and Cartier Is.', souveraen: 'AU', grund: 'Außengebiet' })],
    ]);
    const faelle = [
        [{ properties: { name: 'Somaliland', a3: 'SOL' } }, 'SO'],
        [{ properties: { name: 'Somalia', a3: 'SOM' } }, 'SO'],
        // The finer atlas gives the dependency Australia's number; its row decides.
        [{ properties: { name: 'Ashmore and Cartier Is.' }, id: '036' }, null],
        [{ properties: { name: 'Kosovo', a3: 'XKX' } }, 'XK'],
        [{ properties: { name: 'Finland' }, id: '246' }, 'FI'],
    ];
    for (const [einheit, staat] of faelle)
        assert.equal(staatDerEinheit(einheit, zeilen, staaten), staat, einheit.properties.name);
    assert.throws(() => staatDerEinheit({ properties: { name: 'Åland', a3: 'ALA' } }, zeilen, staaten), /keine Zeile/);
});
