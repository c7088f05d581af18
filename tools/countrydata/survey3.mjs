import fs from 'node:fs'; import { execFileSync } from 'node:child_process';
import { records } from './liste.mjs';
import { hauptstadtorte } from './hauptstadtorte.mjs';
import { kartenOptionen } from './bilder.mjs';
import { karteSvg, staatsgebiet } from './karten.mjs';
const report = []; const list = records(report); const orte = hauptstadtorte(list, report);
const pngs = [];
for (const { code } of list.filter((r) => process.argv.slice(2).includes(r.code))) {
  try { const { svg, fehlend } = karteSvg(staatsgebiet(code), orte.get(code), kartenOptionen(code));
  fs.writeFileSync(`/tmp/k-${code}.svg`, svg); execFileSync('rsvg-convert', ['-o', `/tmp/k-${code}.png`, `/tmp/k-${code}.svg`]); pngs.push(`/tmp/k-${code}.png`);
  console.log(code, JSON.stringify(fehlend)); } catch (e) { console.log(code, 'FEHLER', e.message); }
}
execFileSync('montage', [...pngs, '-tile', '6x', '-geometry', '+2+2', '/tmp/sheet.png']);
