#!/usr/bin/python3
# The second peer's century: the seasons and the full and new moons from
# FIRST to LAST with PyEphem (Debian's python3-ephem), printed one a line, as
# bench/century.sh times them. PyEphem finds no eclipses.
#
#   /usr/bin/python3 peer_century_ephem.py FIRST LAST
import sys

import ephem

first = int(sys.argv[1]) if len(sys.argv) > 1 else 2001
last = int(sys.argv[2]) if len(sys.argv) > 2 else 2100
start = ephem.Date(f'{first}/1/1')
end = ephem.Date(f'{last + 1}/1/1')
lines = []
for year in range(first, last + 1):
    new_year = ephem.Date(f'{year}/1/1')
    for season in (ephem.next_vernal_equinox, ephem.next_summer_solstice,
                   ephem.next_autumnal_equinox, ephem.next_winter_solstice):
        lines.append(f'solar\t{season(new_year)}')
for kind, next_phase in (('newmoon', ephem.next_new_moon), ('fullmoon', ephem.next_full_moon)):
    moment = next_phase(start)
    while moment < end:
        lines.append(f'{kind}\t{moment}')
        moment = next_phase(moment)
sys.stdout.write('\n'.join(lines) + '\n')
