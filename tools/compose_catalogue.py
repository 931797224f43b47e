#!/usr/bin/env python3
"""Composes the note sections of the four built-in catalogue tables.

Every melody is a constrained random walk over its raga, drawn with a fixed seed so the
output never changes unless this file does:
  - notes come only from the raga's two scales; a step up lands on a note of the ascending
    scale, a step down on one of the descending scale, and a note that only one of the two
    scales holds is left in that scale's direction;
  - mostly steps, now and then a third or a fourth, never more than a fifth, kept in g3..f;
  - phrases rest on the tonic, the fifth or the raga's dwelling notes and every melody ends
    on the tonic; long notes and phrase ends lean on the raga's vadi and samvadi, and a
    draw whose vadi is not among its three longest-held notes is passed over;
  - no two-note alternation runs past four notes, and no three-note cell turns twice;
  - refrains and canticles fill whole bars of their rhythm (4 beats; Jhaptal 5 and Dadra 3
    for the refrains that name them), each phrase closing at a bar's end, quarters on strong
    beats; a phrase may open by echoing the one before a raga step higher or lower;
  - songs with a rhythm code fill whole cycles of their tala (a quarter note is one beat),
    and every song brings verse lines back (A B A C);
  - psalm tunes stay free: each phrase breathes at its whole note.
The shapes (names, labels, codes, scales, tempos, token counts, the special tokens) are fixed
here and checked before anything is written; the few lines handed down from the tradition
are kept as they are.

Usage: tools/compose_catalogue.py              compose, check and write catalogue/data/*.txt
       tools/compose_catalogue.py --check      check the committed files only
       tools/compose_catalogue.py --reproduce  compose and compare with the committed files
The build never runs this tool; the committed tables are the data. Composing is
deterministic: --reproduce must find the committed files byte for byte.
"""

import math
import random
import re
import sys
from collections import Counter
from pathlib import Path

DATA_DIR = Path(__file__).resolve().parent.parent / "catalogue" / "data"
LINE_END = "\r"

PSALM_TUNES = [
    ('Alhaiya bilaval', 'm', 'C D E F G A B C', 'C B! A G F E D C'),
    ('Asavari', 'm', 'C D F G A! C', 'C B! A! G F E! D C'),
    ('Bhairav', 'd', 'C D! E F G A! B C', 'C B A! G F E D! C'),
    ('Bhairavi 1', 'm', 'C D! E! F G A! B! C', 'C B! A! G F E! D! C'),
    ('Bhairavi 2', 'm', 'C D! E! F G A! B! C', 'C B! A! G F E! D! C'),
    ('Bhairavi 3', 'm', 'C D! E! F G A! B! C', 'C B! A! G F E! D! C'),
    ('Bhimpalasi', 'L', 'C E! F G B! C', 'C B! A G F E! D C'),
    ('Bhupali', 'e', 'C D E G A C', 'C A G E D C'),
    ('Bibhas 1', 'd', 'C D! E G A! C', 'C A! G E D! C'),
    ('Bibhas 2', 'd', 'C D! E G A! C', 'C A! G E D! C'),
    ('Bilaval 1', 'm', 'C D E F G A B C', 'C B A G F E D C'),
    ('Bilaval 2', 'm', 'C D E F G A B C', 'C B A G F E D C'),
    ('Bilaval 3', 'm', 'C D E F G A B C', 'C B A G F E D C'),
    ('Chayanat', 'e', 'C D E F G A B C', 'C B A G F E D C'),
    ('Darbari Kanada', 'n', 'C D E! F G A! B! C', 'C B! A! G F E! D C'),
    ('Desh 1', 'n', 'C D F G B C', 'C B! A G F E D C'),
    ('Desh 2', 'n', 'C D F G B C', 'C B! A G F E D C'),
    ('Deshi', 'L', 'C D F G A C', 'C A G F E! D C'),
    ('Deshkar', 'm', 'C D E G A C', 'C A G E D C'),
    ('Durga 1', 'e', 'C D F G A C', 'C A G F D C'),
    ('Durga 2', 'e', 'C D F G A C', 'C A G F D C'),
    ('Gauda Mollar', 'n', 'D E F G A C', 'C B! A G F E D C'),
    ('Gauda Sarang', 'L', 'C D E F# G A B C', 'C B A G F# E D C'),
    ('Hamir', 'e', 'C D E F A B C', 'C B A G F E D C'),
    ('Hindol', 'e', 'C E F# A B C', 'C B A F# E C'),
    ('Iman 1', 'e', 'C D E F# G A B C', 'C B A G F# E D C'),
    ('Iman 2', 'e', 'C D E F# G A B C', 'C B A G F# E D C'),
    ('Jaunpuri', 'L', 'C D F G A! B! C', 'C B! A! G F E! D C'),
    ('Jayajayanti', 'n', 'C D E F G A B C', 'C B! A G F E! D C'),
    ('Kafi', 'e', 'C D E! F G A! B! C', 'C B! A! G F E! D C'),
    ('Kalinda', 'd', 'C D! E F G A! B C', 'C B A! G F E D! C'),
    ('Kamod', 'e', 'C D E F# G A B C', 'C B A G F E D C'),
    ('Kedar', 'e', 'C E F# G A B C', 'C B A G F E D C'),
    ('Khamaj', 'n', 'C E F G A B C', 'C B! A G F E D C'),
    ('Lalit', 'd', 'C D! E F# A C', 'C B A F# E D! C'),
    ('Malkaush 1', 'n', 'C E! F A! B! C', 'C B! A! F E! C'),
    ('Malkaush 2', 'n', 'C E! F A! B! C', 'C B! A! F E! C'),
    ('Marva', 'e', 'C D! E F# A B C', 'C B A F# E D! C'),
    ('Miya Mollar', 'n', 'C D F G A B! C', 'C B! A G F E! D C'),
    ('Multani', 'e', 'C E! F# G B C', 'C B A! G F# E! D! C'),
    ('Paraj', 'd', 'C E F# A! B C', 'C B A! G F# E D! C'),
    ('Patdeep', 'L', 'C E! F G B C', 'C B A G F E! D C'),
    ('Puriya Dhanashri', 'e', 'C D! E F# G A! B C', 'C B A! G F# E D! C'),
    ('Purvi', 'e', 'C D! E F# G A! B C', 'C B A! G F# E D! C'),
    ('Ramkali', 'd', 'C E F G A! B C', 'C B A! G F E D! C'),
    ('Shankara', 'n', 'C E G A B C', 'C B G E C'),
    ('Shri', 'e', 'C D! F# G B C', 'C B A! G F# E D! C'),
    ('Sohni 1', 'd', 'C E F# A B C', 'C B A F# E D! C'),
    ('Sohni 2', 'd', 'C E F# A B C', 'C B A F# E D! C'),
    ('Tilang', 'n', 'C E F G B C', 'C B! G F E C'),
    ('Todi', 'L', 'C D! E! F# G A! B C', 'C B A! G F# E! D! C'),
    ('Vasant', 'd', 'C E F# A! B C', 'C B A! G F# E D! C'),
    ('Vrindavani Sarang', 'L', 'C D F G B C', 'C B! G F D C'),
    ('Yogiya', 'd', 'C D! F G A! C', 'C B A! G F D! C'),
]

REFRAIN_LABELS = [
    '1', '2', '3', '4', '5', '6', '7', '8', '9-10', '11', '12', '13', '14', '15', '15 bis', '16',
    '17', '18', '19', '20', '21', '22', '23', '24', '25', '26', '27', '28', '29', '30', '31', '32',
    '33', '34', '35', '36', '37', '38', '39', '40', '40 opt.', '41', '41 opt', '42-43', '44', '45',
    '46', '47', '48', '49', '50', '51', '52', '53', '54', '55', '56', '57', '58', '59', '60', '61',
    '62', '63', '64', '65', '66', '67', '68', '69', '70', '71', '72', '73', '74', '74 bis', '75',
    '76', '77', '78', '79', '80', '81', '82', '83', '84', '85', '86', '87', '88', '89', '90', '91',
    '92', '93', '94', '95', '96', '97', '98', '99', '100', '101', '102', '103', '104', '105', '106',
    '107', '108', '109', '110', '111', '112', '113', '114', '115', '116', '117', '118', '119 [1-4]',
    '119 [5-8]', '119 [9-12]', '119 [13-16]', '119 [17-19]', '119 [20-22]', '119 bis', '120', '121',
    '122', '123', '124', '125', '126', '127', '128', '129', '130', '131', '132', '133', '134',
    '135', '136', '137', '138', '139', '140', '141', '142', '143', '144', '145', '146', '147',
    '147b', '148', '149', '150',
]

CANTICLE_RAGAS = [
    'Bilaval 2', 'lalit', 'lalit', 'lalit', 'lalit', 'ramkali', 'ramkali', 'ramkali', 'ramkali',
    'deshkar', 'deshkar', 'deshkar', 'deshkar', 'sohni 2', 'sohni 2', 'Bhairav', 'Bhairav',
    'Bhairavi 3', 'hindol', 'hindol', 'Alhaiya bilaval', 'deshkar', 'Bhairavi 3', 'deshkar',
    'deshkar',
]

# first field, raga, Latin title, tempo, tokens, coda marker, pause before the marker
SONGS = [
    ('Adv Mt', 'Bhairav', 'Verbum supernum prodiens', 72, 32, '', ''),
    ('j/Adv Ld', 'Bhairavi 1', 'Vox clara ecce intonat', 72, 53, '', ''),
    ('t/Adv Vs', 'Multani', 'Conditor alme siderum', 80, 49, '', ''),
    ('Xmas Mt', 'Ramkali', 'Conditor æternæ Deitatis alme', 72, 31, '', ''),
    ('Xmas Mt', 'Malkaush 1', 'Magi videntes parvulum', 82, 60, '', ''),
    ('j/Xmas Ld', 'Alhaiya bilaval', 'A solis ortus cardine', 64, 61, '', ''),
    ('t/Xmas Vs', 'Purvi', 'Christe redemptor omnium', 67, 96, '', ''),
    ('Lent Mt', 'Gauda Mollar', 'Ex more docti mystico', 72, 30, '', ''),
    ('Lent Mt', 'Paraj', 'Nunc tempus acceptabile', 72, 28, '', ''),
    ('Lent Mt', 'Bhairav', 'Pange lingua gloriosi', 68, 42, '', ''),
    ('t/Lent Ld', 'Bilaval 1', 'Iam Christe sol iustitiæ', 105, 143, '', ''),
    ('Lent Ld', 'Bhairavi 1', 'Lustra sex qui iam peracta', 96, 69, '', ''),
    ('Lent Md', 'Todi', 'Qua Christus hora sitiit', 72, 28, '', ''),
    ('j/Lent Vs', 'Kedar', 'Vexilla regis prodeunt', 98, 62, '', ''),
    ('Easter Mt', 'Bhairavi 1', 'Hic est dies verus Dei', 68, 56, '', ''),
    ('e3/Easter Ld', 'Bilaval 1', 'Aurora lucis rutilat', 142, 53, '', ''),
    ('j/Easter Vs', 'Iman 1', 'Ad cenam Agni providi', 114, 79, '', ''),
    ('Pentecost Ld', 'Bilaval 1', 'Optatus votis omnium', 90, 47, '', ''),
    ('t/Pentecost Vs', 'Iman 1', 'Veni creator Spiritus', 128, 44, '', ''),
    ('1 Mt', 'Jayajayanti', 'Mediæ noctis tempus est', 83, 141, '', ''),
    ('1 Ld', 'Bilaval 1', 'Salve dies', 106, 105, 'coda', '16p'),
    ('e6/1 Vs', 'Iman 1', 'Lucis creator optime', 82, 97, '', ''),
    ('e6/2 Ld', 'Bilaval 1', 'Splendor paternæ gloriæ', 82, 48, '', ''),
    ('e6/2 Vs', 'Hamir', 'Immense cœli conditor', 66, 122, 'Coda', '16p'),
    ('t/3 Ld', 'Bhairavi 1', 'Iam lucis orto sidere', 102, 150, 'Coda', '8p'),
    ('3 Vs', 'Kamod', 'Telluris ingens conditor', 90, 195, 'Coda', '16p'),
    ('j/4 Ld', 'Bilaval 1', 'Nox et tenebræ', 138, 126, '', ''),
    ('4 Vs', 'Kafi', 'Cœli Deus sanctissime', 98, 146, 'Coda', '16p'),
    ('t/5 Ld', 'Bhairavi 1', 'Sol ecce surgit', 169, 96, '', ''),
    ('e3/5 Vs', 'Marva', 'Magnæ Deus potentiæ', 142, 140, 'Coda', '16p'),
    ('e3/6 Ld', 'Bhairav', 'Æterna cœli gloria', 162, 232, 'Coda', 'p'),
    ('6 Vs', 'Purvi', 'Plasmator hominis Deus', 92, 143, 'Coda', '16p'),
    ('e3/7 Ld', 'Bhairavi 1', 'Aurora iam spargit polum', 138, 81, '', ''),
    ('7 Vs', 'Malkaush 1', 'Lux jucunda', 68, 279, '', ''),
    ('e6/alter Ld', 'Bilaval 1', '', 92, 45, '', ''),
    ('e6/alter Vs', 'Khamaj', '', 92, 45, '', ''),
    ('n/SalveRegina', 'Tilak Kamod', 'Salve Regina', 78, 173, '', ''),
]

# Psalm tunes whose phrase count differs from four (line number -> phrases).
PSALM_PHRASES = {10: 3, 13: 3, 6: 6, 17: 6, 21: 6, 27: 6, 37: 6}

# Lines handed down whole.
PSALM_3 = "1c4,8c#4,8c4,f.4,p,1g4,8f4,8g4,g#.4,p,1b,8c,8g#4,g.4,p,1e4,8f4,8c#4,c.4"
REFRAIN_1 = "8p,8g4,8f4,8g4,d#4,8c.4,16p,8g4,8g4,8a#,8a,8g.4,16p,8f4,8f4,8d4,8f4,g4"
CANTICLE_3 = "a,8c,8c#,b,8a.,16p,8f#4,8f#4,8a,8f#4,f4,8f.4,16p,f#4,8a,8f#4,f4,p"
SONG_9 = ("8c4,8e4,8g4,8f#4,8g4,8g#4,8g#4,8g4,8f4,8e4,8f4,8c#4,c4,p,"
          "8g4,8c,8c#,8c,8c#,8b,8g#4,8b,8c,8g4,8g#4,8g#4,g4,p")
SONG_21_CODA = "C4,E4,A,G4,8E4,F4,8D4,C4,8C.4,16p"

# The scales of the one song raga without a psalm tune.
TILAK_KAMOD = ("Tilak Kamod", "n", "C D E F G B C", "C A B! A G A F E D C")

# Per raga family (name without its variant number): the notes its phrases rest on besides
# the tonic, then its widely given vadi and samvadi, which long notes and phrase ends favour.
# Tilak Kamod is not a psalm tune and takes the usual Re and Pa. Lalit's vadi is the natural
# Ma, which our Lalit scale does not hold: its sharp Ma takes the weight instead.
RAGA_NOTES = {
    "Alhaiya bilaval": ("G A E", "A E"),
    "Asavari": ("G A!", "A! E!"),
    "Bhairav": ("G A!", "A! D!"),
    "Bhairavi": ("F G", "F C"),
    "Bhimpalasi": ("F G", "F C"),
    "Bhupali": ("E G A", "E A"),
    "Bibhas": ("G E", "A! E"),
    "Bilaval": ("G E", "A E"),
    "Chayanat": ("G D", "G D"),
    "Darbari Kanada": ("G D", "D G"),
    "Desh": ("G D", "D G"),
    "Deshi": ("G D", "G D"),
    "Deshkar": ("G A", "A E"),
    "Durga": ("G A", "F C"),
    "Gauda Mollar": ("G F", "F C"),
    "Gauda Sarang": ("G E", "E A"),
    "Hamir": ("A E", "A E"),
    "Hindol": ("A E", "A E"),
    "Iman": ("G E", "E B"),
    "Jaunpuri": ("G A!", "A! E!"),
    "Jayajayanti": ("G D", "D G"),
    "Kafi": ("G", "G C"),
    "Kalinda": ("G", "F C"),
    "Kamod": ("G D", "G D"),
    "Kedar": ("G", "F C"),
    "Khamaj": ("G E", "E B!"),
    "Lalit": ("A E", "F# C"),
    "Malkaush": ("F", "F C"),
    "Marva": ("D! A", "D! A"),
    "Miya Mollar": ("G D", "F C"),
    "Multani": ("G", "G C"),
    "Paraj": ("G", "C G"),
    "Patdeep": ("G", "G C"),
    "Puriya Dhanashri": ("G", "G D!"),
    "Purvi": ("G E", "E B"),
    "Ramkali": ("G", "A! E"),
    "Shankara": ("G E", "E B"),
    "Shri": ("G D!", "D! G"),
    "Sohni": ("A E", "A E"),
    "Tilang": ("G E", "E B"),
    "Todi": ("G A!", "A! E!"),
    "Vasant": ("A! E", "C G"),
    "Vrindavani Sarang": ("G D", "D G"),
    "Yogiya": ("G F", "F C"),
    "Tilak Kamod": ("G D", "D G"),
}


PITCH_CLASS = {"C": 0, "D!": 1, "D": 2, "E!": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "A!": 8,
               "A": 9, "B!": 10, "B": 11}
NOTE_NAMES = ["c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b"]
LOW, HIGH = 57, 77          # a4 .. f: the band that needs no octave-3 token
LOW3 = 55                   # g3: the lowest note of an octave-3 token
TONICS = {60, 72}


# Characteristic turns: (from, to) pitch classes a raga likes to move by, and how much.
TURNS = {
    "Bhairav": {(1, 1): 2, (8, 8): 2.5, (8, 7): 2, (1, 0): 1.5, (4, 5): 1.5},
    "Kalinda": {(1, 1): 2, (8, 8): 2, (8, 7): 2, (1, 0): 2},
    "Ramkali": {(8, 7): 2, (1, 0): 2, (11, 0): 2},
    "Iman": {(11, 0): 3, (11, 2): 2, (6, 7): 2, (4, 2): 1.5},
    "Malkaush": {(5, 3): 3, (3, 0): 3, (10, 8): 2, (8, 5): 2},
    "Bhupali": {(7, 4): 2.5, (4, 2): 2.5, (2, 0): 2, (9, 7): 1.5},
    "Deshkar": {(7, 9): 2.5, (9, 7): 2.5, (4, 7): 2},
    "Desh": {(2, 5): 2.5, (5, 7): 2, (11, 0): 3, (10, 9): 2},
    "Kafi": {(3, 2): 2, (10, 9): 1.5, (5, 7): 1.5},
    "Yogiya": {(1, 0): 2, (8, 7): 2, (5, 5): 2},
    "Todi": {(8, 8): 2, (3, 1): 2, (1, 0): 2},
    "Marva": {(1, 1): 2.5, (11, 9): 2, (9, 6): 2},
    "Shri": {(1, 1): 2.5, (6, 7): 2, (8, 7): 2},
    "Bhairavi": {(5, 3): 1.5, (3, 1): 1.5, (1, 0): 2, (8, 7): 1.5},
    "Bilaval": {(9, 7): 1.5, (11, 0): 2, (4, 5): 1.5},
    "Alhaiya bilaval": {(10, 9): 2.5, (11, 0): 2},
    "Khamaj": {(10, 9): 2, (11, 0): 2.5},
    "Jayajayanti": {(10, 9): 2, (3, 2): 2, (11, 0): 2},
    "Puriya Dhanashri": {(6, 7): 2, (8, 7): 2, (11, 0): 2},
    "Purvi": {(6, 7): 2, (8, 7): 2, (1, 0): 2},
    "Hindol": {(6, 4): 2, (9, 6): 2},
    "Sohni": {(9, 11): 2, (11, 0): 3},
    "Darbari Kanada": {(8, 8): 2.5, (3, 2): 2, (10, 8): 1.5},
}


class Raga:
    def __init__(self, name, ascending, descending):
        self.name = name
        self.up = {PITCH_CLASS[n] for n in ascending.split()}
        self.down = {PITCH_CLASS[n] for n in descending.split()}
        self.all = self.up | self.down
        base = re.sub(r" \d$", "", name)
        resting, key_notes = RAGA_NOTES[base]
        dwelling = {PITCH_CLASS[n] for n in resting.split()} | {0}
        self.vadi, self.samvadi = (PITCH_CLASS[n] for n in key_notes.split())
        # A key note that only one scale holds may still close a phrase: the walk reaches
        # it in that scale's direction.
        self.rest = {pc for pc in dwelling if pc in self.up and pc in self.down}
        self.rest |= {self.vadi, self.samvadi}
        self.turns = TURNS.get(base, {})
        self.family = base

    def move_allowed(self, x, y):
        if abs(y - x) > 7:
            return False
        if y == x:
            return True
        if y > x:
            return y % 12 in self.up and x % 12 in self.up | (self.all - self.down)
        return y % 12 in self.down and x % 12 in self.down | (self.all - self.up)


RAGAS = {name.lower(): Raga(name, asc, desc) for name, _, asc, desc in PSALM_TUNES + [TILAK_KAMOD]}


def raga(name):
    return RAGAS[name.lower()]


# ---------------------------------------------------------------------------------------
# Events: a line is composed as a list of events, then its notes get pitches.

class Note:
    def __init__(self, dur, dotted=False, where=None, upper=False):
        self.dur, self.dotted, self.where, self.upper = dur, dotted, where, upper
        self.dot_before_sharp = False
        self.octave_digit_5 = False
        self.copy_of = None
        self.echo_of, self.shift = None, 0
        self.pitch = None

    def long(self):
        return units(self) >= 48

    def token(self):
        pc = self.pitch % 12
        base = self.pitch - pc - (12 if pc < 9 else 0)
        octave = base // 12
        letters = NOTE_NAMES[pc]
        if self.dotted:
            letters = letters[0] + ".#" if self.dot_before_sharp and len(letters) == 2 else letters + "."
        if self.upper:
            letters = letters.upper()
        digit = "5" if self.octave_digit_5 else ("" if octave == 5 else str(octave))
        return self.dur + letters + digit


class Pause:
    def __init__(self, dur, dotted=False):
        self.dur, self.dotted = dur, dotted

    def token(self):
        return self.dur + "p" + ("." if self.dotted else "")


class Empty:
    def token(self):
        return ""


UNITS = {"1": 128, "2": 64, "": 32, "8": 16, "16": 8, "32": 4}   # 128ths of a whole note


def units(event):
    u = UNITS[event.dur]
    return u * 3 // 2 if event.dotted else u


def weight(rg, x, y, target, long_note, held):
    if not rg.move_allowed(x, y):
        return 0.0
    between = sum(1 for m in range(min(x, y) + 1, max(x, y)) if m % 12 in rg.all)
    step = 0.3 if x == y else [3.0, 1.1, 0.45, 0.15, 0.05][min(between, 4)]
    step *= rg.turns.get((x % 12, y % 12), 1.0)
    if long_note and y % 12 in rg.rest:
        step *= 2.5 if y % 12 in (0, rg.vadi, rg.samvadi) else 1.2
    return step * key_weight(rg, y, held) * math.exp(-((y - target) / 5.0) ** 2)


def key_weight(rg, pitch, held):
    """Every note leans a little on the raga's vadi, then its samvadi; held notes (a
    quarter or longer) lean hard."""
    if not held:
        return {rg.vadi: 2.2, rg.samvadi: 1.3}.get(pitch % 12, 1.0)
    return {rg.vadi: 8.0, rg.samvadi: 3.0}.get(pitch % 12, 1.0)


# x-y-x-y is a figure; a fifth note would make it a trill. No raga here asks for a longer
# one (Deshkar's G-A lean is sung as turns, not as a shake), so the bound holds everywhere.
MAX_ALTERNATION = 4


def alternation(pitches):
    """How many notes the two-note alternation ending the sequence holds (1 if none)."""
    if len(pitches) < 2 or pitches[-1] == pitches[-2]:
        return 1
    length = 2
    while length < len(pitches) and pitches[-length - 1] == pitches[-length + 1]:
        length += 1
    return length


ALTERNATION_WEIGHT = {1: 1.0, 2: 1.0, 3: 0.3, 4: 0.02}


def circling(pitches):
    """True if the sequence ends by turning the same three-note cell twice (x-y-z-x-y-z)."""
    return len(pitches) >= 6 and pitches[-6:-3] == pitches[-3:] and len(set(pitches[-3:])) > 1


def arch_targets(rng, notes, low):
    """A soft target pitch per note: each phrase rises from its base and falls back to it."""
    targets = []
    phrase = []
    for k, note in enumerate(notes):
        phrase.append(note)
        if note.where is not None and note.where != "low" or k == len(notes) - 1:
            base = rng.uniform(62, 69) - (2 if low else 0)
            height = rng.uniform(3, 10)
            peak = rng.uniform(0.3, 0.7)
            n = len(phrase)
            for j in range(n):
                t = j / (n - 1) if n > 1 else 1.0
                rise = t / peak if t <= peak else (1 - t) / (1 - peak)
                targets.append(base + height * rise)
            phrase = []
    return targets


def fill_pitches(rng, rg, notes, lo, targets):
    """Draws pitches for the notes, each within its allowed set, by a weighted walk."""
    universe = [m for m in range(lo, HIGH + 1) if m % 12 in rg.all]

    def allowed(note, m):
        w = note.where
        if w is None:
            return m >= LOW
        if w == "rest":
            return m >= LOW and m % 12 in rg.rest
        if w == "tonic":
            return m in TONICS
        if w == "vadi":
            return m >= LOW and m % 12 == rg.vadi
        if w == "low":
            return m < LOW
        return m == w

    def w(i, x, y):
        return weight(rg, x, y, targets[i], notes[i].long(), units(notes[i]) >= 32)

    n = len(notes)
    ways = [dict() for _ in range(n)]
    for m in universe:
        ways[n - 1][m] = 1.0 if allowed(notes[n - 1], m) else 0.0
    for i in range(n - 2, -1, -1):
        row = {}
        for x in universe:
            if not allowed(notes[i], x):
                row[x] = 0.0
                continue
            row[x] = sum(w(i + 1, x, y) * ways[i + 1][y] for y in universe)
        top = max(row.values())
        if top == 0:
            raise ValueError("no walk fits " + rg.name)
        ways[i] = {x: v / top for x, v in row.items()}
    prev = None
    sung = []
    for i, note in enumerate(notes):
        if prev is None:
            choices = {x: v * (2.0 if x % 12 in rg.rest else 0.4)
                       * math.exp(-((x - targets[0]) / 5.0) ** 2) for x, v in ways[i].items()}
        else:
            choices = {y: w(i, prev, y) * ways[i][y]
                       * ALTERNATION_WEIGHT.get(alternation(sung + [y]), 0.0)
                       * (0.1 if circling(sung + [y]) else 1.0) for y in universe}
        total = sum(choices.values())
        if total == 0:
            raise ValueError("no walk fits " + rg.name)
        pick = rng.random() * total
        for m, v in choices.items():
            pick -= v
            if pick <= 0 and v > 0:
                break
        note.pitch = m
        prev = m
        sung.append(m)


def compose(rng, rg, events, low_count=0):
    notes = [e for e in events if isinstance(e, Note)]
    copies = [(note.copy_of, note) for note in notes if note.copy_of]
    echoes = [(note.echo_of, note) for note in notes if note.echo_of]
    tied = {id(n) for pair in copies + echoes for n in pair}
    free = [note for note in notes[1:-1] if note.where is None and id(note) not in tied]
    for note in rng.sample(free, low_count):
        note.where = "low"
    lo = LOW3 if low_count else LOW
    wheres = [note.where for note in notes]
    for attempt in range(ATTEMPTS):
        for note, where in zip(notes, wheres):
            # Many phrase ends close on the vadi itself; the rest choose among the
            # resting notes, key notes weighted.
            note.where = "vadi" if where == "rest" and rng.random() < VADI_ENDS else where
        try:
            targets = arch_targets(rng, notes, low_count)
            fill_pitches(rng, rg, notes, lo, targets)
            if copies or echoes:
                # Second pass: a repeated phrase keeps its source's pitches and an echoed
                # opening follows its source a step away; the notes around them find
                # their way in and out. An echo that cannot be sung there is dropped.
                ahead = [n.where for n in notes]
                for with_echoes in (True, False):
                    pin(rg, notes, copies, echoes if with_echoes else [])
                    try:
                        fill_pitches(rng, rg, notes, lo, targets)
                        break
                    except ValueError:
                        for note, where in zip(notes, ahead):
                            note.where = where
                else:
                    continue
            if attempt < KEY_TRIES and not vadi_held_long(rg, notes):
                continue
            return [e.token() for e in events]
        except ValueError:
            continue     # a pinned note left no way round a trill: draw again
    raise ValueError("no walk fits " + rg.name)


KEY_TRIES = 120   # draws that may be passed over for not holding the vadi long enough


def vadi_held_long(rg, notes):
    """True if no more than two pitch classes sound longer than the vadi in these notes."""
    held = Counter()
    for note in notes:
        held[note.pitch % 12] += units(note)
    return sum(1 for t in held.values() if t > held[rg.vadi]) < 3


def pin(rg, notes, copies, echoes):
    """Fixes the pitches of repeated and echoed notes (and their sources) for a second walk."""
    for src, dst in copies:
        src.where = dst.where = src.pitch
    place = {id(n): k for k, n in enumerate(notes)}
    motifs = []    # echoes whose notes follow one another
    for src, dst in echoes:
        if motifs and place[id(motifs[-1][-1][1])] + 1 == place[id(dst)]:
            motifs[-1].append((src, dst))
        else:
            motifs.append([(src, dst)])
    for motif in motifs:
        moved = [raga_step(rg, src.pitch, dst.shift) for src, dst in motif]
        if None in moved or not all(rg.move_allowed(x, y) for x, y in zip(moved, moved[1:])):
            continue
        for (src, dst), m in zip(motif, moved):
            src.where, dst.where = src.pitch, m


def raga_step(rg, pitch, shift):
    """The note one step of the raga above (shift 1) or below (-1), inside the band."""
    steps = [m for m in range(LOW, HIGH + 1) if m % 12 in rg.all]
    k = steps.index(pitch) + shift if pitch in steps else -1
    return steps[k] if 0 <= k < len(steps) else None


ATTEMPTS = 200
VADI_ENDS = 0.5


# ---------------------------------------------------------------------------------------
# Psalm tunes: phrases of a whole note, two eighths and a dotted quarter, with a pause between.

def psalm_events(phrases):
    events = []
    for k in range(phrases):
        if k:
            events.append(Pause(""))
        events += [Note("1"), Note("8"), Note("8"), Note("", dotted=True, where="rest")]
    events[-1].where = "tonic"
    return events


PSALM_LOW = {15: 1, 36: 1, 37: 2}


def psalm_line(number):
    name, time, asc, desc = PSALM_TUNES[number - 1]
    head = f"{name}*{time}*:{asc},{desc}:"
    if number == 3:
        return head + PSALM_3
    rng = random.Random(f"psalm-{number}")
    events = psalm_events(PSALM_PHRASES.get(number, 4))
    if number == 21:
        high = [e for e in events if isinstance(e, Note) and e.dur == "8"][9]
        high.where, high.octave_digit_5 = 77, True
    return head + ",".join(compose(rng, raga(name), events, PSALM_LOW.get(number, 0)))


# ---------------------------------------------------------------------------------------
# Refrains and canticles: sung phrases of eighths and quarters in whole bars of their rhythm.

# Phrase endings: (beats, events). Each closes its phrase at the end of a bar, so its rest
# ends on a beat and its long note starts on one.
ENDINGS = {
    "dot": (1, lambda w: [Note("8", dotted=True, where=w), Pause("16")]),
    "q": (1, lambda w: [Note("", where=w)]),
    "qp": (2, lambda w: [Note("", where=w), Pause("")]),
    "8p": (1, lambda w: [Note("8", where=w), Pause("8")]),
    "half": (2, lambda w: [Note("2", where=w)]),
    "empty": (2, lambda w: [Note("", where=60), Empty(), Note("8", dotted=True, where=60),
                            Pause("16")]),
    # Two dotted sixteenth rests fill their beat after a sixteenth note.
    "stop": (1, lambda w: [Note("16", where=w), Pause("16", dotted=True),
                           Pause("16", dotted=True)]),
    # A lone dotted sixteenth rest cannot fill its beat without a 32nd, which refrains
    # never write: it closes the line, whose last beat comes a 32nd short.
    "clip": (1, lambda w: [Note("8", where=w), Pause("16", dotted=True)]),
}
CLOSING = ("dot", "q", "qp")   # inner phrases close on "qp" rather than "q": a strong beat
STRONG_BEATS = {3: {0}, 4: {0, 2}, 5: {0, 2}}


def beat_cells(rng, count):
    """The notes of one beat holding count notes, mostly eighths."""
    if count == 1:
        return [Note("")]
    if count == 2:
        if rng.random() < 0.15:
            return [Note("8", dotted=True), Note("16")]
        return [Note("8"), Note("8")]
    if rng.random() < 0.5:
        return [Note("8"), Note("16"), Note("16")]
    return [Note("16"), Note("16"), Note("8")]


def phrase_spans(rng, bars, bar):
    """Splits the bars of a line into phrases of one or two bars (two for short bars)."""
    spans = []
    while bars > 0:
        span = 2 if bar == 3 or rng.random() < 0.5 else 1
        span = min(span, bars)
        spans.append(span)
        bars -= span
    return spans


def chant_layout(rng, n, bar, endings, last_ending, special):
    """Phrase spans and endings for n tokens, or None if this draw does not fit."""
    bars = max(1, round(n / (rng.uniform(1.5, 2.2) * bar)))
    spans = phrase_spans(rng, bars, bar)
    if special and len(spans) < 2:
        return None
    kinds = [rng.choice(endings) for _ in spans[:-1]] + [last_ending or rng.choice(CLOSING)]
    if special:
        kinds[rng.randrange(len(kinds) - 1)] = special
    body_beats = sum(spans) * bar - sum(ENDINGS[k][0] for k in kinds)
    body_notes = n - sum(len(ENDINGS[k][1]("rest")) for k in kinds)
    if not 1.3 * body_beats <= body_notes <= 2.5 * body_beats:
        return None
    return spans, kinds, body_notes


def chant_events(rng, n, bar, endings, last_ending=None, special=None):
    """n tokens in whole bars of bar beats: phrases of one or two bars, each closing on its
    ending; quarters go to strong beats, three-note beats to weak ones."""
    for _ in range(ATTEMPTS):
        layout = chant_layout(rng, n, bar, endings, last_ending, special)
        if layout:
            break
    else:
        raise ValueError(f"no bars fit {n} tokens")
    spans, kinds, body_notes = layout
    slots = []   # (phrase, beat in bar) of every body beat
    for k, (span, kind) in enumerate(zip(spans, kinds)):
        slots += [(k, b % bar) for b in range(span * bar - ENDINGS[kind][0])]
    counts = [2] * len(slots)
    spare = body_notes - 2 * len(slots)
    strong = STRONG_BEATS[bar]
    order = sorted(range(len(slots)), key=lambda i: (slots[i][1] in strong) == (spare > 0)
                   or rng.random() < 0.2)
    for i in order[:abs(spare)]:
        counts[i] += 1 if spare > 0 else -1
    cells = [beat_cells(rng, c) for c in counts]
    for k in range(1, len(kinds)):
        if rng.random() < ECHO_SHARE:
            echo_opening(rng, cells, counts, [i for i, (p, _) in enumerate(slots) if p == k - 1],
                         [i for i, (p, _) in enumerate(slots) if p == k])
    events = []
    for k, kind in enumerate(kinds):
        for i, (phrase, _) in enumerate(slots):
            if phrase == k:
                events += cells[i]
        events += ENDINGS[kind][1]("tonic" if k == len(kinds) - 1 else "rest")
    return events


ECHO_SHARE = 0.5


def echo_opening(rng, cells, counts, before, these):
    """Opens a phrase as the one before opened, a step higher or lower: up to two beats of
    the same rhythm whose notes follow the earlier ones by one raga step (a sequence)."""
    length = 0
    most = min(2, len(before), len(these))
    while length < most and counts[before[length]] == counts[these[length]]:
        length += 1
    shift = rng.choice([-1, 1])
    for j in range(length):
        cells[these[j]] = [echo_note(note, shift) for note in cells[before[j]]]


def echo_note(source, shift):
    note = Note(source.dur, source.dotted)
    note.echo_of, note.shift = source, shift
    return note


def pick_counts(rng, total_lines, fixed, lo, hi, mean):
    """Token counts for the lines without fixed ones: reaching lo and hi, around mean."""
    counts = {}
    free = [i for i in range(1, total_lines + 1) if i not in fixed]
    ends = rng.sample(free, 2)
    for i in free:
        counts[i] = min(hi, max(lo, int(rng.gauss(mean, 7))))
    counts[ends[0]], counts[ends[1]] = lo, hi
    counts.update(fixed)
    return counts


REFRAIN_FIXED = {  # label: raga as written, tempo
    "1": ("Kafi", 72), "30": ("Bilaval 1", 82), "57": ("Ramkali", 87),
    "92": ("Alhaiya Bilaval", 85), "97": ("Bhairavi 2", 87), "130": ("patdeep", 72),
    "64": ("Bhairav", 62), "146": ("Alhaiya Bilaval", None),
}
REFRAIN_TEMPOS = {62: 5, 67: 17, 72: 92, 77: 16, 82: 18, 85: 1, 87: 10}
REFRAIN_UNUSED = ["Bibhas 2", "Bilaval 3", "Desh 1", "Durga 1", "Iman 2", "Malkaush 2", "Sohni 1"]
REFRAIN_LOW = [2, 2, 2, 1]      # octave-3 tokens, in lines of ragas with a low G
REFRAIN_DOTTED_RESTS = {"11": "stop"}   # a phrase ending that carries two "16p."
REFRAIN_BAR = {"30": 5, "57": 5, "92": 5, "97": 5, "130": 3}   # Jhaptal, Dadra; else 4


def refrain_ragas(rng):
    """Raga names as written and tempos of all refrain lines, by label."""
    labels = [lb for lb in REFRAIN_LABELS if lb not in REFRAIN_FIXED]
    counts = {"Bhairavi 3": 19, "Bhairav": 12, "Gauda Sarang": 12, "Alhaiya bilaval": 2}
    others = [n for n, *_ in PSALM_TUNES if n not in counts and n not in REFRAIN_UNUSED]
    for n in others:
        counts[n] = 2
    spare = len(REFRAIN_LABELS) - sum(counts.values())
    while spare:
        n = rng.choice(others)
        if counts[n] < 9:
            counts[n] += 1
            spare -= 1
    pool = []
    for n, c in counts.items():
        taken = sum(1 for lb, (r, _) in REFRAIN_FIXED.items() if r.lower() == n.lower())
        pool += [n] * (c - taken)
    rng.shuffle(pool)
    names = dict(zip(labels, pool))
    exact = set(rng.sample(labels, 65 - sum(1 for r, _ in REFRAIN_FIXED.values() if raga(r).name == r)))
    written = {lb: (n if lb in exact else n.lower()) for lb, n in names.items()}
    tempo_pool = []
    for t, c in REFRAIN_TEMPOS.items():
        tempo_pool += [t] * (c - sum(1 for _, ft in REFRAIN_FIXED.values() if ft == t))
    free_tempo = [lb for lb in REFRAIN_LABELS if REFRAIN_FIXED.get(lb, (0, None))[1] is None]
    rng.shuffle(tempo_pool)
    tempos = dict(zip(free_tempo, tempo_pool))
    for lb, (r, t) in REFRAIN_FIXED.items():
        written[lb] = r
        if t is not None:
            tempos[lb] = t
    return written, tempos


def refrain_table():
    rng = random.Random("refrains")
    written, tempos = refrain_ragas(rng)
    counts = pick_counts(rng, len(REFRAIN_LABELS), {1: 19}, 11, 49, 26)
    low_g = [lb for lb in REFRAIN_LABELS[1:] if {7, 8} & raga(written[lb]).down]
    low = dict(zip(rng.sample(low_g, len(REFRAIN_LOW)), REFRAIN_LOW))
    lines = []
    for i, label in enumerate(REFRAIN_LABELS, 1):
        head = f"{label}*{written[label]}*:d=4,o=5,b={tempos[label]}:"
        if label == "1":
            lines.append(head + REFRAIN_1)
            continue
        lr = random.Random(f"refrain-{label}")
        last = {"64": "empty", "80": "half", "30": "clip"}.get(label)
        special = REFRAIN_DOTTED_RESTS.get(label)
        events = chant_events(lr, counts[i], REFRAIN_BAR.get(label, 4),
                              ["dot", "dot", "qp", "qp", "8p"], last, special)
        lines.append(head + ",".join(compose(lr, raga(written[label]), events, low.get(label, 0))))
    return lines


def canticle_table():
    rng = random.Random("canticles")
    counts = pick_counts(rng, 25, {3: 18}, 18, 47, 34)
    lines = []
    for i, name in enumerate(CANTICLE_RAGAS, 1):
        head = f"{i}*{name}*:d=4,o=5,b=82:"
        if i == 3:
            lines.append(head + CANTICLE_3)
            continue
        lr = random.Random(f"canticle-{i}")
        # A canticle closes on the held tonic: a trailing rest would lengthen the pause
        # between its passes.
        events = chant_events(lr, counts[i], 4, ["dot", "dot", "qp"],
                              "half" if i == 13 else "q")
        lines.append(head + ",".join(compose(lr, raga(name), events)))
    return lines


# ---------------------------------------------------------------------------------------
# Songs: the verse in whole cycles of the tala, phrases closing on a long note or a rest.

CYCLE_BEATS = {"j": 5, "t": 7, "e3": 3, "e6": 6, "n": None, "": 4}
PHRASE_BEATS = {3: 6, 4: 8, 5: 5, 6: 6, 7: 7, None: 8}
SONG_ENDINGS = {   # two beats each
    "2": lambda w: [Note("2", where=w)],
    "p": lambda w: [Note("", where=w), Pause("")],
    "16p": lambda w: [Note(""), Note("8", dotted=True, where=w), Pause("16")],
    "8p": lambda w: [Note(""), Note("8", where=w), Pause("8")],
}
CODA_TOKENS = {21: 10, 24: 8, 25: 16, 26: 51, 28: 20, 30: 14, 31: 24, 32: 18}
SONG_LOW = {34: 6, 5: 2, 25: 4, 12: 2, 28: 4, 26: 2, 10: 2, 31: 2}
UPPER_CODAS = {21, 24, 25, 26, 28, 30, 32}


def rhythm_code(first_field):
    return first_field.split("/")[0] if "/" in first_field else ""


def beat_cell(rng, count):
    r = rng.random()
    if count == 1:
        return [Note("")]
    if count == 2:
        if r < 0.22:
            return [Note("8", dotted=True), Note("16")]
        if r < 0.27:
            return [Pause("8"), Note("8")]
        return [Note("8"), Note("8")]
    if r < 0.45:
        return [Note("8"), Note("16"), Note("16")]
    if r < 0.92:
        return [Note("16"), Note("16"), Note("8")]
    return [Note("16", dotted=True), Note("32"), Note("8")]


def song_events(rng, n, cycle, tempo, final, final_where="tonic", specials=()):
    """n tokens in phrases of whole cycles; final names the closing ending."""
    beats = PHRASE_BEATS[cycle]
    density = min(2.4, max(1.2, 2.4 - (tempo - 64) * 0.012))
    phrases = max(1, round(n / ((beats - 2) * density + 1.5)))
    for _ in range(50):
        endings = [rng.choice(["2", "p", "p", "16p"]) for _ in range(phrases - 1)] + [final]
        spare = n - sum(len(SONG_ENDINGS[k]("rest")) for k in endings)
        free = phrases * (beats - 2)
        if spare < free:
            phrases = max(1, phrases - 1)
        elif spare > 3 * free:
            phrases += 1
        else:
            break
    else:
        raise ValueError("no rhythm fits")
    counts = [1] * free
    while spare > free:
        i = rng.randrange(free)
        if counts[i] < 3:
            counts[i] += 1
            spare -= 1
    width = beats - 2
    copies = song_form(phrases, math.ceil(9 * phrases / n))   # lines of nine notes or more
    drawn = list(counts), list(endings)
    while True:
        counts, endings = list(drawn[0]), list(drawn[1])
        for dst, src in copies.items():
            endings[dst] = endings[src]
            counts[dst * width:(dst + 1) * width] = counts[src * width:(src + 1) * width]
        paired = set(copies) | set(copies.values())
        own = [i for i in range(free) if i // width not in paired]
        units = [(i,) for i in own] + [
            tuple(k * width + j for k in [src] + [d for d, s in copies.items() if s == src])
            for src in sorted(set(copies.values())) for j in range(width)]
        spare = n - sum(counts) - sum(len(SONG_ENDINGS[k]("rest")) for k in endings)
        if rebalance(rng, counts, units, spare):
            break
        copies.popitem()   # too few free beats to absorb the difference: one repeat less
    cells = [beat_cell(rng, c) for c in counts]
    for count, make in specials:
        candidates = [i for i in own if counts[i] == count]
        i = rng.choice(candidates)
        cells[i] = make()
        counts[i] = 0
    phrase_events = []
    for k, ending in enumerate(endings):
        if k in copies:
            phrase_events.append([copy_note(e) for e in phrase_events[copies[k]]])
            continue
        events = [e for cell in cells[k * width:(k + 1) * width] for e in cell]
        last = k == len(endings) - 1
        phrase_events.append(events + SONG_ENDINGS[ending](final_where if last else "rest"))
    return [e for events in phrase_events for e in events]


def song_form(phrases, group):
    """Which body phrases repeat which (dst -> src): lines of `group` phrases, in blocks of
    four lines sung A B A C, as hymns bring a verse line back. A repeat never touches another
    fixed phrase, so the walk can always find its way in and out; the closing phrase keeps
    its cadence."""
    copies = {}
    for base in range(0, phrases, 4 * group):
        for k in range(group):
            if base + 2 * group + k < phrases - 1:
                copies[base + 2 * group + k] = base + k
    return copies


def rebalance(rng, counts, units, spare):
    """Moves spare tokens (positive or negative) into beat cells, keeping each at one to
    three notes; a unit of several cells (a phrase and its repeat) changes them together.
    Single cells go first. False if the spare does not fit."""
    step = 1 if spare > 0 else -1
    while spare:
        fits = [u for u in units
                if len(u) <= abs(spare) and all(1 <= counts[i] + step <= 3 for i in u)]
        if not fits:
            return False
        unit = rng.choice([u for u in fits if len(u) == len(fits[0])])
        for i in unit:
            counts[i] += step
        spare -= step * len(unit)
    return True


def copy_note(event):
    """The same note sung again: it takes its source's pitch once that is drawn."""
    if not isinstance(event, Note):
        return event
    note = Note(event.dur, event.dotted, event.where, event.upper)
    note.copy_of = event
    return note


def dot_before_sharp(dur):
    note = Note(dur, dotted=True, where=70)
    note.dot_before_sharp = True
    return note


SONG_SPECIALS = {
    8: [(3, lambda: [Note("8"), Pause("16", dotted=True), Note("32")])],
    17: [(2, lambda: [Pause("8", dotted=True), Note("16")])],
    20: [(2, lambda: [dot_before_sharp("8"), Note("16")])],
    34: [(3, lambda: [dot_before_sharp("16"), Note("32"), Note("8")]),
         (3, lambda: [Note("8"), Note("16", dotted=True), Pause("32")])],
}


def song_line(number):
    first, name, title, tempo, tokens, marker, before = SONGS[number - 1]
    head = f"{first}*{name}*{title}*:d=4,o=5,b={tempo}:"
    if number == 9:
        return head + SONG_9
    rng = random.Random(f"song-{number}")
    cycle = CYCLE_BEATS[rhythm_code(first)]
    coda_tokens = CODA_TOKENS.get(number, 0)
    verbatim_coda = number == 21
    body_tokens = tokens - coda_tokens - (1 if number == 31 else 0)
    body = song_events(rng, body_tokens, cycle, tempo, before or rng.choice(["2", "p"]),
                       60 if verbatim_coda else "tonic", SONG_SPECIALS.get(number, ()))
    coda = []
    if coda_tokens and not verbatim_coda:
        coda = song_events(rng, coda_tokens, cycle, tempo, rng.choice(["16p", "2", "p"]))
        for e in coda:
            if isinstance(e, Note):
                e.upper = number in UPPER_CODAS
    if number == 3:
        for e in body:
            if isinstance(e, Note):
                e.upper = True
    played = compose(rng, raga(name), body + coda, SONG_LOW.get(number, 0))
    text = ",".join(played[:len(body)])
    if marker:
        text += marker + "," + (SONG_21_CODA if verbatim_coda else ",".join(played[len(body):]))
    if number == 31:
        text += ","
    return head + text


# ---------------------------------------------------------------------------------------
# Checks of the finished tables.

TOKEN = re.compile(r"^(\d*)(?:([a-gA-G])(#\.|\.#|#|\.)?|([pP])(\.)?)(\d*)$")


def parse_token(tok):
    """(duration, pitch or None for a pause, dotted, octave digits, letters)."""
    m = TOKEN.match(tok)
    if not m:
        raise ValueError(f"bad token {tok!r}")
    dur, letter, marks, pause, pause_dot, octave = m.groups()
    if pause:
        return dur, None, bool(pause_dot), octave, pause + (pause_dot or "")
    marks = marks or ""
    pc = NOTE_NAMES.index(letter.lower() + ("#" if "#" in marks else ""))
    value = pc if pc >= 9 else pc + 12
    pitch = value + 12 * int(octave or "5")
    return dur, pitch, "." in marks, octave, letter + marks


class Failures(list):
    def expect(self, condition, what):
        if not condition:
            self.append(what)


def notes_section(line):
    return line.split(":")[2]


def tokens_of(line):
    return notes_section(line).split(",")


def check_walk(fail, where, rg, pitches):
    for p in pitches:
        fail.expect(p % 12 in rg.all, f"{where}: {p} outside {rg.name}")
    for x, y in zip(pitches, pitches[1:]):
        fail.expect(rg.move_allowed(x, y), f"{where}: {x}->{y} against {rg.name}")
    fail.expect(pitches[-1] in TONICS, f"{where}: does not end on the tonic")


def sounding(tokens):
    return [t for t in tokens if t and TOKEN.match(t)]


def check_psalm_tunes(fail, lines):
    fail.expect(len(lines) == 54, "psalm tunes: 54 lines")
    threes, fives = Counter(), Counter()
    for i, (line, (name, time, asc, desc)) in enumerate(zip(lines, PSALM_TUNES), 1):
        fail.expect(line.startswith(f"{name}*{time}*:{asc},{desc}:"), f"psalm {i}: head")
        toks = tokens_of(line)
        phrases = PSALM_PHRASES.get(i, 4)
        fail.expect(len(toks) == 5 * phrases - 1, f"psalm {i}: token count")
        for k, tok in enumerate(toks):
            dur, pitch, dotted, octave, _ = parse_token(tok)
            shape = [("1", False), ("8", False), ("8", False), ("", True), ("", False)][k % 5]
            fail.expect((dur, dotted) == shape and (pitch is None) == (k % 5 == 4),
                        f"psalm {i}: phrase shape at {tok}")
            fail.expect(tok == tok.lower(), f"psalm {i}: upper case")
            threes[i] += octave == "3"
            fives[i] += octave == "5"
            fail.expect(octave in ("", "4", "3", "5"), f"psalm {i}: octave {tok}")
        if i != 3:
            pitches = [parse_token(t)[1] for t in toks if parse_token(t)[1] is not None]
            check_walk(fail, f"psalm {i}", raga(name), pitches)
    fail.expect(threes == Counter(PSALM_LOW), f"psalm tunes: octave 3 in {dict(threes)}")
    fail.expect(+fives == Counter({21: 1}) and "8f5" in lines[20], "psalm tunes: 8f5")


def check_chant(fail, table, lines, heads, verbatim, lo, hi):
    counts = []
    for i, (line, head) in enumerate(zip(lines, heads), 1):
        fail.expect(line.startswith(head), f"{table} {i}: head {head}")
        toks = tokens_of(line)
        counts.append(len(toks))
        if i == verbatim:
            continue
        rg = raga(line.split("*")[1])
        pitches = [parse_token(t)[1] for t in sounding(toks) if parse_token(t)[1] is not None]
        check_walk(fail, f"{table} {i}", rg, pitches)
    fail.expect(min(counts) == lo and max(counts) == hi, f"{table}: token range")
    return counts


def check_refrains(fail, lines):
    fail.expect(len(lines) == 159, "refrains: 159 lines")
    fail.expect([ln.split("*")[0] for ln in lines] == REFRAIN_LABELS, "refrains: labels")
    written = [ln.split("*")[1] for ln in lines]
    exact = sum(1 for w in written if raga(w).name == w)
    fail.expect(exact == 65, f"refrains: {exact} exact raga names")
    others = [w for w in written if raga(w).name != w]
    fail.expect(all(w == w.lower() or w == "Alhaiya Bilaval" for w in others), "refrains: case")
    fail.expect([lb for lb, w in zip(REFRAIN_LABELS, written) if w == "Alhaiya Bilaval"] == ["92", "146"],
                "refrains: Alhaiya Bilaval")
    used = Counter(raga(w).name for w in written)
    fail.expect(len(used) == 47, "refrains: 47 ragas")
    top = used.most_common(3)
    fail.expect(top[0] == ("Bhairavi 3", 19) and {top[1], top[2]} == {("Bhairav", 12), ("Gauda Sarang", 12)}
                and used.most_common(4)[3][1] < 12, f"refrains: raga counts {top}")
    tempos = Counter(int(ln.split(":")[1].split("b=")[1]) for ln in lines)
    fail.expect(tempos == Counter(REFRAIN_TEMPOS), f"refrains: tempos {tempos}")
    for lb, (r, t) in REFRAIN_FIXED.items():
        line = lines[REFRAIN_LABELS.index(lb)]
        fail.expect(line.split("*")[1] == r and (t is None or line.split(":")[1].endswith(f"b={t}")),
                    f"refrain {lb}: raga or tempo")
    heads = [f"{lb}*{w}*:d=4,o=5,b=" for lb, w in zip(REFRAIN_LABELS, written)]
    check_chant(fail, "refrain", lines, heads, 1, 11, 49)
    fail.expect(lines[0].endswith(":" + REFRAIN_1), "refrain 1 verbatim")
    toks = {lb: tokens_of(ln) for lb, ln in zip(REFRAIN_LABELS, lines)}
    count = lambda pred: Counter({lb: sum(1 for t in ts if t and pred(t)) for lb, ts in toks.items()})
    fail.expect(+count(lambda t: t == "16p.") == Counter({"11": 2, "30": 1}), "refrains: 16p.")
    fail.expect(sum(count(lambda t: parse_token(t)[3] == "3").values()) == 7, "refrains: octave 3")
    fail.expect(+count(lambda t: parse_token(t)[0] == "2") == Counter({"80": 1}), "refrains: half note")
    fail.expect(+Counter({lb: ts.count("") for lb, ts in toks.items()}) == Counter({"64": 1})
                and "c4,,8c.4" in lines[REFRAIN_LABELS.index("64")], "refrains: empty token")
    for lb, ts in toks.items():
        for t in filter(None, ts):
            dur, pitch, dotted, octave, letters = parse_token(t)
            fail.expect(dur in ("", "8", "16", "2") and octave in ("", "4", "3") and t == t.lower(),
                        f"refrain {lb}: token {t}")
            fail.expect(pitch is not None or t in ("p", "8p", "16p", "16p."), f"refrain {lb}: pause {t}")
            fail.expect(not dotted or pitch is None or dur == "8", f"refrain {lb}: dotted {t}")


def check_canticles(fail, lines):
    fail.expect(len(lines) == 25, "canticles: 25 lines")
    heads = [f"{i}*{r}*:d=4,o=5,b=82:" for i, r in enumerate(CANTICLE_RAGAS, 1)]
    check_chant(fail, "canticle", lines, heads, 3, 18, 47)
    fail.expect(lines[2].endswith(":" + CANTICLE_3), "canticle 3 verbatim")
    for i, line in enumerate(lines, 1):
        for t in tokens_of(line):
            dur, pitch, dotted, octave, letters = parse_token(t)
            fail.expect(dur in ("", "8", "16", "2") and octave in ("", "4") and t == t.lower(),
                        f"canticle {i}: token {t}")
            fail.expect(dur != "2" or i == 13, f"canticle {i}: half note")
    fail.expect(sum(1 for t in tokens_of(lines[12]) if t.startswith("2")) == 1, "canticle 13: half note")


def split_coda(section):
    m = re.search("coda", section, re.I)
    return (section, None) if not m else (section[:m.start()], section[m.end() + 1:])


def check_songs(fail, lines):
    fail.expect(len(lines) == 37, "songs: 37 lines")
    threes = 0
    for i, (line, song) in enumerate(zip(lines, SONGS), 1):
        first, name, title, tempo, tokens, marker, before = song
        fail.expect(line.startswith(f"{first}*{name}*{title}*:d=4,o=5,b={tempo}:"), f"song {i}: head")
        section = notes_section(line)
        fail.expect(len(section.split(",")) == tokens, f"song {i}: {len(section.split(','))} tokens")
        fail.expect(section.endswith(",") == (i == 31), f"song {i}: trailing comma")
        body, coda = split_coda(section.rstrip(","))
        fail.expect((coda is not None) == bool(marker) and (not marker or marker in section),
                    f"song {i}: coda marker")
        body_toks = body.split(",")
        coda_toks = coda.split(",") if coda else []
        if marker:
            fail.expect(body_toks[-1] == before, f"song {i}: pause before the coda")
            fail.expect(8 <= len(coda_toks) <= 51, f"song {i}: coda size")
        for part, toks in (("body", body_toks), ("coda", coda_toks)):
            upper = i == 3 or (part == "coda" and i in UPPER_CODAS)
            length = 0
            for t in toks:
                dur, pitch, dotted, octave, letters = parse_token(t)
                length += units(Note(dur, dotted))
                threes += octave == "3"
                fail.expect(dur in ("", "2", "8", "16", "32") and octave in ("", "4", "3"),
                            f"song {i}: token {t}")
                if pitch is None:
                    fail.expect(t in ("p", "8p", "16p", "32p") or (t, i) in (("16p.", 8), ("8p.", 17)),
                                f"song {i}: pause {t}")
                else:
                    fail.expect(letters == (letters.upper() if upper else letters.lower()),
                                f"song {i}: letter case of {t}")
                fail.expect(".#" not in t or (t, i) in (("8a.#", 20), ("16a.#", 34)), f"song {i}: {t}")
            cycle = CYCLE_BEATS[rhythm_code(first)]
            if cycle and toks:
                fail.expect(length % (32 * cycle) == 0, f"song {i}: {part} is not whole cycles")
        if i != 9:
            pitches = [parse_token(t)[1] for t in body_toks + coda_toks if parse_token(t)[1] is not None]
            check_walk(fail, f"song {i}", raga(name), pitches)
    fail.expect(threes == 24, f"songs: {threes} octave-3 tokens")
    fail.expect(lines[8].endswith(":" + SONG_9), "song 9 verbatim")
    fail.expect(lines[20].endswith("8c.4,16pcoda," + SONG_21_CODA), "song 21 ending")
    for special, i in (("16p.", 8), ("8p.", 17), ("8a.#", 20), ("16a.#", 34)):
        fail.expect(special in tokens_of(lines[i - 1]), f"song {i}: {special}")
    fail.expect(any("32p" in tokens_of(ln) for ln in lines), "songs: 32p")


# ---------------------------------------------------------------------------------------
# Measures of the music itself.

def timed(tokens):
    """(start, length, pitch or None) of each sounding token, in 128ths of a whole note."""
    at, out = 0, []
    for tok in tokens:
        if not tok:
            continue
        dur, pitch, dotted, _, _ = parse_token(tok)
        length = units(Note(dur, dotted))
        out.append((at, length, pitch))
        at += length
    return out


def bar_of(label_or_number, table):
    return REFRAIN_BAR.get(label_or_number, 4) if table == "refrains" else 4


def metre_faults(tokens, bar):
    """What keeps a line from whole bars with rests ending and long notes starting on a beat."""
    faults = []
    events = timed(tokens)
    total = sum(length for _, length, _ in events)
    if total % (32 * bar) not in (0, 32 * bar - 4 * tokens.count("16p.") % 8):
        faults.append(f"{total / 32} beats")
    for at, length, pitch in events:
        if pitch is None and (at + length) % 32 and length % 8 == 0:
            faults.append(f"rest ending off the beat at {at / 32}")
        if pitch is not None and length >= 32 and at % 32:
            faults.append(f"long note off the beat at {at / 32}")
    return faults


def pitches_of(line):
    section = re.sub("coda", "", notes_section(line), flags=re.I)
    return [parse_token(t)[1] for t in section.split(",") if t and parse_token(t)[1] is not None]


def alternation_runs(pitches):
    """Lengths of the maximal two-note alternations (x-y-x-y...) of four notes or more."""
    runs, length = [], 1
    for k in range(1, len(pitches) + 1):
        if k < len(pitches) and (length == 1 and pitches[k] != pitches[k - 1]
                                 or length > 1 and pitches[k] == pitches[k - 2]):
            length += 1
            continue
        if length >= 4:
            runs.append(length)
        length = 2 if k < len(pitches) and pitches[k] != pitches[k - 1] else 1
    return runs


def held_ranks(tables):
    """Per raga family, its pitch classes ordered by the time they sound across all tables."""
    held = {}
    for name, lines in tables.items():
        for line in lines:
            rg = raga(line.split("*")[0] if name == "psalm_tunes" else line.split("*")[1])
            section = re.sub("coda", "", notes_section(line), flags=re.I)
            for _, length, pitch in timed(section.split(",")):
                if pitch is not None:
                    held.setdefault(rg.family, Counter())[pitch % 12] += length
    return {family: [pc for pc, _ in c.most_common()] for family, c in held.items()}


def longest_repeat(tokens):
    """The longest run of tokens that occurs twice in the line."""
    best = 0
    for size in range(8, len(tokens) // 2 + 1):
        seen = {tuple(tokens[k:k + size]) for k in range(len(tokens) - size + 1)}
        if len(seen) == len(tokens) - size + 1:
            break
        best = size
    return best


def check_music(fail, tables):
    for table, verbatim in (("refrains", 1), ("canticles", 3)):
        for i, line in enumerate(tables[table], 1):
            if i != verbatim:
                label = line.split("*")[0]
                for f in metre_faults(tokens_of(line), bar_of(label, table)):
                    fail.expect(False, f"{table} {label}: {f}")
    inside = total = 0
    for table, lines in tables.items():
        for line in lines:
            runs = alternation_runs(pitches_of(line))
            fail.expect(max(runs, default=0) <= MAX_ALTERNATION, f"{table} {line[:30]}: trill {runs}")
            inside += sum(runs)
            total += len(pitches_of(line))
    fail.expect(inside < 0.1 * total, f"{inside} of {total} notes in alternations")
    for family, ranked in held_ranks(tables).items():
        rg = next(r for r in RAGAS.values() if r.family == family)
        fail.expect(rg.vadi in ranked[:3], f"{family}: vadi ranks {ranked.index(rg.vadi) + 1}")
    for i, line in enumerate(tables["songs"], 1):
        toks = tokens_of(line)
        fail.expect(len(toks) < 60 or longest_repeat(toks) >= 8, f"song {i}: no phrase comes back")


def check(tables):
    fail = Failures()
    for name, lines in tables.items():
        for line in lines:
            fail.expect(line and line == line.strip() and line.count(":") == 2, f"{name}: {line[:40]}")
    check_psalm_tunes(fail, tables["psalm_tunes"])
    check_refrains(fail, tables["refrains"])
    check_canticles(fail, tables["canticles"])
    check_songs(fail, tables["songs"])
    check_music(fail, tables)
    return fail


def compose_tables():
    return {
        "psalm_tunes": [psalm_line(i) for i in range(1, 55)],
        "refrains": refrain_table(),
        "canticles": canticle_table(),
        "songs": [song_line(i) for i in range(1, 38)],
    }


def main():
    if "--check" in sys.argv[1:]:
        tables = {name: (DATA_DIR / f"{name}.txt").read_bytes().decode("utf-8").split(LINE_END)
                  for name in ("psalm_tunes", "refrains", "canticles", "songs")}
    else:
        tables = compose_tables()
    failures = check(tables)
    for f in failures:
        print("FAIL", f, file=sys.stderr)
    if failures:
        return 1
    if "--reproduce" in sys.argv[1:]:
        differ = [name for name, lines in tables.items()
                  if (DATA_DIR / f"{name}.txt").read_bytes() != LINE_END.join(lines).encode("utf-8")]
        for name in differ:
            print("DIFFERS", name, file=sys.stderr)
        return 1 if differ else 0
    for name, lines in tables.items():
        text = LINE_END.join(lines)
        size = len(text.encode("utf-8"))
        print(f"{name}: {len(lines)} lines, {size} bytes, {len(text)} characters, "
              f"lines {min(map(len, lines))}..{max(map(len, lines))} characters")
        if "--check" not in sys.argv[1:]:
            (DATA_DIR / f"{name}.txt").write_bytes(text.encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
