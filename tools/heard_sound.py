#!/usr/bin/env python3
"""Figures from a recording of a sound server's monitor: two channels of
16-bit samples at 44.1 kHz. A frame is digitally silent when both are 0,
which the server plays where a stream has nothing to give it.

  heard_sound.py lost RAW SECONDS
      the audio lost in a melody without rests that lasts SECONDS from the
      first sound: the silent runs inside it
  heard_sound.py score RAW SCORE
      against SCORE (tune_score's lines: start and end in ms, pitch): the
      audio lost inside its notes, and the onsets (aubioonset) against the
      notes' starts once the constant latency is taken out, the first note
      and each after a second of silence (a pass's first) on their own
  heard_sound.py starts RAW FRAME ALLOWED
      the notes that start after FRAME, where a stop's key went down: how
      many start more than ALLOWED seconds after it (a fragment of a note the
      stop should have kept back), then the seconds after FRAME at which each
      start was heard
  heard_sound.py first-sound RAW TIMEOUT
      waits, as RAW grows, for its first sound; prints the wall-clock time
      (seconds) at which that frame was recorded
  heard_sound.py fall RAW FRAME
      how the sound falls after FRAME: the seconds from it to the end of the
      last sound (0 when none followed), and the peak of the recording's last
      half second as a share of full scale
"""
import array
import math
import os
import subprocess
import sys
import tempfile
import time
import wave

RATE = 44100
HEARD = 100  # a level (of 32768) a sounding note is far above
GAP = 32  # silent frames that are a dropout, not a waveform crossing zero


def frames(path):
    samples = array.array('h', open(path, 'rb').read())
    del samples[len(samples) // 2 * 2:]
    return samples[0::2], samples[1::2]


def first_sound(left, right, start=0):
    return next((i for i in range(start, len(left))
                 if abs(left[i] + right[i]) > 2 * HEARD), None)


def silent_runs(left, right, start, end):
    runs, run = [], 0
    for i in range(start, min(end, len(left))):
        if left[i] == 0 and right[i] == 0:
            run += 1
            continue
        if run >= GAP:
            runs.append((i - run, run))
        run = 0
    if run >= GAP:
        runs.append((min(end, len(left)) - run, run))
    return runs


def lost(path, seconds):
    left, right = frames(path)
    first = first_sound(left, right)
    if first is None:
        print("nothing was heard")
        return
    end = first + int(seconds * RATE)
    runs = silent_runs(left, right, first, end)
    span = min(end, len(left)) - first
    if span < seconds * RATE:
        print(f"the recording ends {seconds - span / RATE:.2f} s before the melody")
    print(f"audio lost: {100 * sum(n for _, n in runs) / span:.3f} % of {span / RATE:.2f} s "
          f"in {len(runs)} silent runs")


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def onsets(left, right):
    """aubioonset's onset times (s) in the mixed sound, hop of 64 frames."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, 'mix.wav')
        with wave.open(path, 'wb') as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            mixed = array.array('h', ((a + b) // 2 for a, b in zip(left, right)))
            out.writeframes(mixed.tobytes())
        text = subprocess.run(['aubioonset', '-i', path, '-r', str(RATE), '-B', '1024', '-H', '64',
                               '-O', 'hfc', '-t', '0.3', '-M', '0.08'],
                              capture_output=True, text=True, check=True).stdout
    return [float(word) for word in text.split()]


def score(path, score_path):
    notes = [tuple(float(w) for w in line.split()) for line in open(score_path) if line.strip()]
    left, right = frames(path)
    first = first_sound(left, right)
    if first is None or not notes:
        print("nothing was heard")
        return
    # The score's time 0 falls at the first sound; gaps inside its notes are lost audio.
    sounding = lost_frames = gaps = 0
    for start, end, _ in notes:
        a, b = first + int(start * RATE / 1000) + 441, first + int(end * RATE / 1000)
        runs = silent_runs(left, right, a, b)
        sounding += max(0, min(b, len(left)) - a)
        lost_frames += sum(n for _, n in runs)
        gaps += len(runs)
    print(f"audio lost inside the score's notes: {100 * lost_frames / max(sounding, 1):.3f} % "
          f"of {sounding / RATE:.2f} s in {gaps} silent runs")
    # Sound coming back after a dropout is no note's onset.
    returns = [(s + n) / RATE for s, n in silent_runs(left, right, first, len(left))]
    heard = [t for t in onsets(left, right) if not any(0 <= t - r < 0.005 for r in returns)]
    # Each note's onset is looked for within 80 ms of where the note before
    # puts it, so a drift is followed; then the median offset is taken out.
    offsets, offset, missing = [], first / RATE, 0
    # The first note and each note after a second of silence (a pass's first).
    opening_offsets, previous_end = [], None
    for start, end, _ in notes:
        expected = start / 1000 + offset
        near = [t for t in heard if abs(t - expected) <= 0.08]
        opening = previous_end is None or start - previous_end >= 1000
        previous_end = end
        if not near:
            missing += 1
            continue
        found = min(near, key=lambda t: abs(t - expected))
        offset = found - start / 1000
        offsets.append(offset)
        if opening:
            opening_offsets.append(offset)
    if not offsets:
        print("no onset matched the score")
        return
    latency = percentile(offsets, 0.5)
    errors = [abs(o - latency) * 1000 for o in offsets]
    drift = (offsets[-1] - offsets[0]) * 1000
    print(f"onsets against the score ({len(offsets)} of {len(notes)} notes found, constant "
          f"latency taken out): median {percentile(errors, 0.5):.1f} ms, p95 "
          f"{percentile(errors, 0.95):.1f} ms, p99 {percentile(errors, 0.99):.1f} ms, max "
          f"{max(errors):.1f} ms; last note against the first {drift:+.1f} ms")
    print("the first note and each after a second of silence against the score: " +
          ", ".join(f"{(o - latency) * 1000:+.1f} ms" for o in opening_offsets))


def fall(path, start):
    left, right = frames(path)
    start = min(start, len(left))
    # Chunks first, so only the chunk that holds the last sound is walked.
    chunk, last = 441, None
    for at in range((len(left) - 1) // chunk * chunk, start - chunk, -chunk):
        a, b = max(at, start), min(at + chunk, len(left))
        if a < b and max(max(left[a:b]), -min(left[a:b]), max(right[a:b]), -min(right[a:b])) >= HEARD:
            last = next(i for i in range(b - 1, a - 1, -1)
                        if abs(left[i]) >= HEARD or abs(right[i]) >= HEARD)
            break
    tail = max(start, len(left) - RATE // 2)
    peak = max([abs(v) for v in left[tail:]] + [abs(v) for v in right[tail:]] + [0])
    print(f"{0 if last is None else (last + 1 - start) / RATE:.3f} {peak / 32768:.4f}")


# Note starts are looked for in the sound brought down to a quarter of the
# rate (the organ's partials that tell notes apart lie below 5 kHz), as the
# level at each semitone of MIDI 36-96 in windows of 0.1 s (which part
# neighbouring semitones above about 350 Hz, where a note's upper partials
# lie) stepped by 20 ms.
STEP = 4
WINDOW = 1102
HOP = 220
SEMITONES = range(36, 97)
GROWN = 4  # a partial whose energy grows more than this is new
NEW_SHARE = 0.3  # of the sound in what new partials gained: another note started
NEW_PARTIAL = 0.05  # a partial with this share; a note brings at least two
LOUD = 0.1  # of the melody's level: loud enough to be heard as a note
RISE = 3  # a level that rises this much from one window to the next: an attack


def semitone_levels(samples, start):
    """The energy at each semitone of the window from start (Goertzel), and its RMS."""
    window = [samples[start + i] * (0.5 - 0.5 * math.cos(2 * math.pi * i / WINDOW))
              for i in range(WINDOW)]
    energies = []
    for pitch in SEMITONES:
        coefficient = 2 * math.cos(2 * math.pi * 440 * 2 ** ((pitch - 69) / 12) * STEP / RATE)
        s1 = s2 = 0.0
        for value in window:
            s1, s2 = value + coefficient * s1 - s2, s1
        energies.append(max(0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2))
    rms = math.sqrt(sum(v * v for v in samples[start:start + WINDOW]) / WINDOW)
    return energies, rms


def starts(path, frame, allowed):
    """A note starts where the sound gains partials it did not have in the
    windows just before (another pitch; the releasing note and its reverb
    keep theirs), or where the level leaps (a note after a rest); either
    only as loud as a note. The same pitch struck again legato shows
    neither, and is not seen."""
    left, right = frames(path)
    quarter = [sum(left[i + j] + right[i + j] for j in range(STEP)) / (2 * STEP)
               for i in range(0, len(left) - STEP + 1, STEP)]
    at = frame // STEP
    before = at - WINDOW - 2 * HOP
    if before < 0 or at >= len(quarter):
        print("0")
        return
    level = max((math.sqrt(sum(v * v for v in quarter[i:i + WINDOW]) / WINDOW)
                 for i in range(0, before, WINDOW)), default=0)
    # The sound until the recording ends or falls silent.
    end = len(quarter) - WINDOW
    while end > at and max(map(abs, quarter[end:end + WINDOW]), default=0) < HEARD:
        end -= WINDOW // 2
    windows = [semitone_levels(quarter, i) for i in range(before, end, HOP)]
    heard, last = [], None
    span = WINDOW // HOP  # windows from one to the next that does not overlap it
    for k in range(span + 2, len(windows) - span):
        energies, rms = windows[k]
        seconds = (before + k * HOP - at) * STEP / RATE
        # A note sounds on: a sound cut off (a quit) splashes over the
        # semitones for one window only.
        if seconds <= 0 or min(rms, windows[k + span][1]) < LOUD * level:
            continue
        earlier = [windows[k - span - j][0] for j in range(3)]
        total = sum(energies) or 1
        grown = [max(0.0, energy - GROWN * max(e[i] for e in earlier)) / total
                 for i, energy in enumerate(energies)]
        new_pitch = sum(grown) >= NEW_SHARE and sum(g >= NEW_PARTIAL for g in grown) >= 2
        attack = rms >= RISE * windows[k - span][1]
        if new_pitch or attack:
            # One start, however many windows see it.
            if last is None or seconds - last > WINDOW * STEP / RATE:
                heard.append(seconds)
            last = seconds
    print(" ".join([str(sum(s > allowed for s in heard))] + [f"{s:.2f}" for s in heard]))


def wait_for_first_sound(path, timeout):
    end = time.time() + timeout
    done = 0
    while time.time() < end:
        data = open(path, 'rb').read() if os.path.exists(path) else b''
        now = time.time()
        samples = array.array('h', data[:len(data) // 4 * 4])
        for i in range(done, len(samples) // 2):
            if abs(samples[2 * i] + samples[2 * i + 1]) > 2 * HEARD:
                # The frame was recorded as long before now as the frames after it last.
                print(f"{now - (len(samples) // 2 - i) / RATE:.3f}")
                return
        done = len(samples) // 2
        time.sleep(0.005)
    print("none")


if __name__ == '__main__':
    command = sys.argv[1] if len(sys.argv) > 1 else ''
    if command == 'lost':
        lost(sys.argv[2], float(sys.argv[3]))
    elif command == 'score':
        score(sys.argv[2], sys.argv[3])
    elif command == 'fall':
        fall(sys.argv[2], int(sys.argv[3]))
    elif command == 'starts':
        starts(sys.argv[2], int(sys.argv[3]), float(sys.argv[4]))
    elif command == 'first-sound':
        wait_for_first_sound(sys.argv[2], float(sys.argv[3]))
    else:
        sys.exit(__doc__)
