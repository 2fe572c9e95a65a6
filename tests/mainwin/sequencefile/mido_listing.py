#!/usr/bin/python3
"""Lists what mido reads in a MIDI file, one line per message with its absolute tick,
for the tests to compare:  mido_listing.py FILE"""

import sys

import mido


def main(path):
    song = mido.MidiFile(path, clip=False)
    print('format %d tracks %d division %d' % (song.type, len(song.tracks), song.ticks_per_beat))
    for number, track in enumerate(song.tracks, start=1):
        now = 0
        for message in track:
            now += message.time
            fields = vars(message)
            text = ' '.join('%s=%s' % (k, fields[k]) for k in sorted(fields)
                            if k not in ('time', 'type'))
            print('%d %d %s %s' % (number, now, message.type, text))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
