// The peer's century: the seasons, the full and new moons and the lunar and
// global solar eclipses from 2001 to 2100 with the npm package
// astronomy-engine, printed one a line, as bench/century.sh times them.
//
//   node peer_century.js FIRST LAST
'use strict';
const Astronomy = require('astronomy-engine');

const first = Number(process.argv[2] || 2001);
const last = Number(process.argv[3] || 2100);
const start = new Date(Date.UTC(first, 0, 1));
const end = new Date(Date.UTC(last + 1, 0, 1));
const lines = [];
const add = (kind, time) => lines.push(`${kind}\t${time.date.toISOString()}`);

for (let year = first; year <= last; ++year) {
  const s = Astronomy.Seasons(year);
  add('solar', s.mar_equinox);
  add('solar', s.jun_solstice);
  add('solar', s.sep_equinox);
  add('solar', s.dec_solstice);
}
for (let q = Astronomy.SearchMoonQuarter(start); q.time.date < end; q = Astronomy.NextMoonQuarter(q)) {
  if (q.quarter === 0) add('newmoon', q.time);
  if (q.quarter === 2) add('fullmoon', q.time);
}
for (let e = Astronomy.SearchLunarEclipse(start); e.peak.date < end; e = Astronomy.NextLunarEclipse(e.peak)) {
  add(`lunar-${e.kind}`, e.peak);
}
for (let e = Astronomy.SearchGlobalSolarEclipse(start); e.peak.date < end;
     e = Astronomy.NextGlobalSolarEclipse(e.peak)) {
  add(`solar-${e.kind}`, e.peak);
}
process.stdout.write(lines.join('\n') + '\n');
