// The report of records whose figures lag the newest year of the list: node --test
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { jahreZurueck } from './pruefen.mjs';

// A record with the fields the check reads: GDP and its year, population and its year.
const satz = (code, staat, bip, jahrBIP, quelleBIP, einwohner = '5', jahrBZ = '2024') => ({
    code,
    fields: ['EU', staat, '', '', '', '', einwohner, jahrBZ, bip, jahrBIP, '', '', ''],
    sources: { BIP: quelleBIP, Einwohner: 'Weltbank 2024' },
});

test('every record whose year lags the newest of the list is named with why', () => {
    const liste = [
        satz('TN', 'Tunesien', '51300000000', '2024', 'Weltbank, World Development Indicators 2024'),
        satz('DE', 'Deutschland', '4500000000000', '2023', 'Weltbank 2023'),
        satz('SY', 'Syrien', '9000000000', '2021', 'Weltbank 2021'),
        satz('KP', 'Nordkorea', '16331000000', '2021', 'UN-Statistikabteilung, Länderprofil'),
        satz('ER', 'Eritrea', '', '', ''),
        satz('VA', 'Vatikanstadt', '', '', '', '880', '2023'),
    ];
    const reicht = (code) => ({ TN: '2023', DE: '2023', SY: '2021' })[code] ?? '';
    const zeilen = jahreZurueck(liste, reicht);
    const zu = (staat) => zeilen.filter((z) => z.includes(`${staat}:`));
    assert.equal(zu('Tunesien').length, 0, 'the newest year lags nothing');
    assert.match(zu('Deutschland')[0], /BIP von 2023, neuestes Jahr der Liste 2024; die Weltbank-Reihe .* endet mit 2023/);
    assert.match(zu('Syrien')[0], /BIP von 2021.*endet mit 2021/);
    assert.match(zu('Nordkorea')[0], /BIP von 2021.*UN-Statistikabteilung, Länderprofil/);
    // No figure at all is an empty field, not a lagging year.
    assert.equal(zu('Eritrea').length, 0);
    assert.match(zu('Vatikanstadt')[0], /Bevölkerung von 2023, neuestes Jahr der Liste 2024/);
    assert.equal(zeilen.length, 4, zeilen.join('\n'));
});
