#!/usr/bin/python3
"""Writes, with mido, the whole-file fixtures the sequence-file tests read:
    make_whole_files.py DIRECTORY
sysex_300.mid: format 1, a conductor with tempo and meter changes, a track whose notes mido
writes with running status around a 300-byte System Exclusive message."""

import os
import sys

import mido


def sysex_300(path):
    f = mido.MidiFile(type=1, ticks_per_beat=480)
    f.tracks.append(mido.MidiTrack([
        mido.MetaMessage('set_tempo', tempo=500000, time=0),
        mido.MetaMessage('time_signature', numerator=4, denominator=4, time=0),
        mido.MetaMessage('set_tempo', tempo=375000, time=1920),
        mido.MetaMessage('time_signature', numerator=7, denominator=8, time=0),
        mido.MetaMessage('set_tempo', tempo=600000, time=1680),
    ]))
    notes = mido.MidiTrack([mido.MetaMessage('track_name', name='Synth', time=0)])
    for i in range(16):
        notes.append(mido.Message('note_on', channel=3, note=48 + i, velocity=90, time=0 if i == 0 else 120))
        notes.append(mido.Message('note_on', channel=3, note=48 + i, velocity=0, time=120))
        if i == 7:
            notes.append(mido.Message('sysex', data=[i % 128 for i in range(300)], time=0))
    f.tracks.append(notes)
    f.save(os.path.join(path, 'sysex_300.mid'))


if __name__ == '__main__':
    sysex_300(sys.argv[1])
