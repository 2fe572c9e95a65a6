#!/usr/bin/python3
"""For the road tests.
  mido_notes.py times FILE          one line per note message in playing order:
                                    seconds status note
  mido_notes.py same ORIGINAL SAVED COMMENT
                                    exit 0 when SAVED holds ORIGINAL's notes (per track,
                                    at their ticks), tempi and meters, and a text COMMENT"""

import sys

import mido


def times(path):
    now = 0.0
    for message in mido.MidiFile(path, clip=False):
        now += message.time
        if message.type in ('note_on', 'note_off'):
            data = message.bytes()
            print('%.6f %d %d' % (now, data[0], data[1]))
    return 0


def contents(song):
    notes, tempi, meters, texts = [], [], [], []
    for number, track in enumerate(song.tracks):
        tick = 0
        for message in track:
            tick += message.time
            if message.type in ('note_on', 'note_off'):
                notes.append((number, tick) + tuple(message.bytes()))
            elif message.type == 'set_tempo':
                tempi.append((tick, message.tempo))
            elif message.type == 'time_signature':
                meters.append((tick, message.numerator, message.denominator))
            elif message.type == 'text':
                texts.append(message.text)
    return sorted(notes), sorted(tempi), sorted(meters), texts


def same(original, saved, comment):
    a = contents(mido.MidiFile(original, clip=False))
    b = contents(mido.MidiFile(saved, clip=False))
    for name, x, y in zip(('notes', 'tempi', 'meters'), a, b):
        if x != y:
            print('%s differ: %d against %d' % (name, len(x), len(y)))
            return 1
    if comment not in b[3]:
        print('comment missing: %r' % (b[3],))
        return 1
    return 0


if __name__ == '__main__':
    if sys.argv[1] == 'times':
        sys.exit(times(sys.argv[2]))
    sys.exit(same(sys.argv[2], sys.argv[3], sys.argv[4]))
