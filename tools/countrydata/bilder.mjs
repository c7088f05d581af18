// The pictures as files: every SVG rendered once at its own size and once at twice that size
// for screens scaled to 200 %, as NAME.jpg and NAME@2x.jpg.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { readOverrides } from './liste.mjs';
import { seitenverhaeltnisVerletzt } from './regeln.mjs';

const require = createRequire(import.meta.url);
const here = path.dirname(fileURLToPath(import.meta.url));

// JPEG quality with the colour halved in both directions: the pictures are flat colours and
// thin lines, and both sizes of every picture together must stay small.
const QUALITAET = '84';

// An SVG as NAME.jpg of the given width and NAME@2x.jpg of twice that width; the height follows
// the picture's proportions.
export function jpeg(svgFile, name, width, tmp, { grau = false } = {}) {
    for (const [faktor, endung] of [[1, '.jpg'], [2, '@2x.jpg']]) {
        const png = path.join(tmp, 'bild.png');
        execFileSync('rsvg-convert', ['-w', String(width * faktor), '-o', png, svgFile]);
        execFileSync('convert', [png, '-background', 'white', '-flatten',
            ...(grau ? ['-colorspace', 'Gray'] : ['-sampling-factor', '4:2:0']),
            '-strip', '-quality', QUALITAET, name + endung]);
    }
}

// The flag in official use today: drawn here where the flag set is out of date or has the wrong
// proportion. Every flag has its proportion in overrides/flaggenmasse.tsv, with the law or
// standard it comes from, and every flag changed since 2015 its row in overrides/flaggen.tsv;
// a drawing of our own without both rows saying so, a row that names the other file, or a drawing
// whose proportion is not its row's stops the generator.
export function flaggenSvg(code, report) {
    const zeile = flaggen().get(code);
    const mass = flaggenmasse().get(code);
    const own = path.join(here, 'overrides/flaggen', `${code.toLowerCase()}.svg`);
    const eigene = fs.existsSync(own);
    if (!mass)
        throw new Error(`Flagge ${code}: keine Zeile in overrides/flaggenmasse.tsv`);
    if (zeile && zeile.verhaeltnis !== mass.verhaeltnis)
        throw new Error(`Flagge ${code}: overrides/flaggen.tsv sagt ${zeile.verhaeltnis}, overrides/flaggenmasse.tsv ${mass.verhaeltnis}`);
    if (eigene !== (mass.datei === 'eigene') || (zeile && eigene !== (zeile.datei === 'eigene')))
        throw new Error(`Flagge ${code}: ${eigene ? 'eigene Zeichnung ohne' : 'keine eigene Zeichnung trotz'} Zeile in overrides/flaggenmasse.tsv oder overrides/flaggen.tsv`);
    const datei = eigene ? own : require.resolve(`svg-country-flags/svg/${code.toLowerCase()}.svg`);
    const why = flaggeVerletzt(fs.readFileSync(datei, 'utf8'), mass);
    if (why) throw new Error(`Flagge ${code}: ${why}`);
    if (zeile)
        report.push(`Flagge ${code}: geändert ${zeile.geaendert}; ausgeliefert: ${zeile.ausgeliefert}, ${zeile.verhaeltnis} (${eigene ? `overrides/flaggen/${code.toLowerCase()}.svg` : 'svg-country-flags'}); Quelle: ${zeile.quelle}`);
    else if (eigene)
        report.push(`Flagge ${code}: eigene Zeichnung im Verhältnis ${mass.verhaeltnis} (overrides/flaggen/${code.toLowerCase()}.svg); Quelle: ${mass.quelle}`);
    return datei;
}

// Why a flag's drawing breaks its row of overrides/flaggenmasse.tsv, or ''. A row without a
// proportion is a flag that is no rectangle, or whose proportion is no ratio of whole numbers;
// its source must say so.
export function flaggeVerletzt(svg, mass) {
    if (!mass.quelle) return 'die Zeile nennt keine Quelle';
    if (!mass.verhaeltnis) return /Rechteck|Goldenen Schnitt/.test(mass.quelle) ? '' : 'die Zeile nennt kein Verhältnis';
    return seitenverhaeltnisVerletzt(svg, mass.verhaeltnis);
}

// The report's line on the flags whose proportion only the flag set gives.
export function flaggenHinweis() {
    const offen = [...flaggenmasse().values()].filter((z) => z.quelle.startsWith('ungeprüft'));
    return `Flaggen: ${flaggenmasse().size} Seitenverhältnisse in overrides/flaggenmasse.tsv, davon ${offen.length} nur nach ` +
        `der Zeichnung des Flaggensatzes (ungeprüft): ${offen.map((z) => z.code).join(' ')}`;
}

let flaggenZeilen = null;
function flaggen() {
    flaggenZeilen ??= readOverrides('flaggen.tsv');
    return flaggenZeilen;
}
let flaggenmasseZeilen = null;
export function flaggenmasse() {
    flaggenmasseZeilen ??= readOverrides('flaggenmasse.tsv');
    return flaggenmasseZeilen;
}

// The placeholders at twice their size: a picture of one colour grows without losing anything.
export function platzhalter(out) {
    for (const ordner of ['flags', 'maps']) {
        const leer = path.join(out, ordner, 'leer.jpg');
        execFileSync('convert', [leer, '-scale', '200%', '-strip', '-quality', QUALITAET,
            path.join(out, ordner, 'leer@2x.jpg')]);
    }
}

// How a country's map is laid out: Fiji, Kiribati and Russia lie across the 180th meridian and
// are drawn whole; the parts of a country that lie far away are drawn in boxes of their own, as
// atlases draw Alaska and Hawaii. `ohne` names the parts of an atlas unit that are not the
// country's territory, with the reason; a part drawn neither on the map nor in a box without
// such a reason stops the generator.
export function kartenOptionen(code) {
    if (['FJ', 'KI', 'RU'].includes(code))
        return { ganz: true };
    const unten = (name, i, n, teil) => ({ name, box: [4 + i * (332 / n), 322, 332 / n - 4, 74], teil });
    const optionen = {
        US: {
            einsaetze: [
                { name: 'Alaska', box: [4, 286, 150, 110], teil: ([lon, lat]) => lat > 50 && (lon < -129 || lon > 170) },
                { name: 'Hawaii', box: [158, 316, 100, 80], teil: ([lon, lat]) => lat < 23 && lat > 18 && lon > -161 && lon < -154 },
                // The Northwestern Hawaiian Islands up to Kure, part of the state of Hawaii.
                { name: 'Nordwestliche Hawaii-Inseln', box: [262, 316, 74, 80], teil: ([lon, lat]) => lat < 29 && lat > 22 && lon > -179 && lon < -161 },
            ],
        },
        // The five overseas departments, which are part of France as its area counts them.
        FR: {
            einsaetze: [
                unten('Französisch-Guayana', 0, 4, ([lon, lat]) => lon < -50 && lat < 10),
                unten('Guadeloupe und Martinique', 1, 4, ([lon, lat]) => lon < -60 && lat > 14 && lat < 17),
                unten('Réunion', 2, 4, ([lon, lat]) => lon > 50 && lat < -20),
                unten('Mayotte', 3, 4, ([lon, lat]) => lon > 44 && lon < 46 && lat < -12),
            ],
        },
        // The Osterinsel and Sala y Gómez, 3700 and 3300 km off the coast, beside the long country.
        CL: {
            einsaetze: [
                { name: 'Osterinsel', box: [4, 230, 110, 80], seite: true, teil: ([lon]) => lon < -108 },
                { name: 'Sala y Gómez', box: [4, 314, 110, 80], seite: true, teil: ([lon]) => lon < -100 && lon > -108 },
            ],
        },
        // Bonaire, Sint Eustatius and Saba, public bodies of the Netherlands since 2010.
        NL: { einsaetze: [unten('Bonaire, Sint Eustatius und Saba', 1, 3, ([lon, lat]) => lon < -60 && lat > 11 && lat < 19)] },
        NO: { ohne: [{ teil: ([, lat]) => lat < -50, grund: 'die Bouvetinsel ist ein Nebenland Norwegens mit eigenem ISO-Code (BV), nicht Teil des Königreichs' }] },
        NZ: { ohne: [{ teil: ([lon, lat]) => lon < -170 && lat > -10, grund: 'Tokelau ist ein abhängiges Gebiet Neuseelands mit eigenem ISO-Code (TK), nicht Teil Neuseelands' }] },
    };
    return optionen[code] ?? {};
}
