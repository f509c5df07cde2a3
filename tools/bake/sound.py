"""Scores and effect recipes to sound: an ABC score becomes a looping Ogg track, a recipe a short WAV effect.

Every clip is brought to one loudness, so that no track or effect stands out, and kept below full scale.
"""

import re
import struct
import subprocess
from pathlib import Path

RATE = 44100
FLOAT = ("-e", "floating-point", "-b", "32")
# Halves the rise above 18 dB below full scale, with a soft knee.
COMPRESSOR = ("compand", "0.002,0.12", "6:-40,-40,-18,-18,0,-9", "0", "-90", "0")
SOUNDFONT = Path("/usr/share/sounds/sf2/TimGM6mb.sf2")
# Loudness (RMS) aimed at, and the ceiling that no peak may pass, in dB below full scale.
MUSIC_LEVEL, MUSIC_CEILING = -17.5, -1.2
EFFECT_LEVEL, EFFECT_CEILING = -15.0, -1.0
# A clip whose peak stays below this is taken for silence.
SILENCE = -60.0


class SourceError(Exception):
    """A source that cannot be baked; the message says why."""


def run(*command):
    try:
        return subprocess.run(command, capture_output=True, check=True, text=True)
    except subprocess.CalledProcessError as error:
        raise SourceError(f"{command[0]}: {error.stderr.strip()}") from None


def sox(*arguments):
    """sox with its fixed seed, so that noise and dither come out the same at every bake."""
    return run("sox", "-R", *arguments)


def levels(file):
    """The peak and RMS level of a file, in dB below full scale, and its length in seconds."""
    report = sox(str(file), "-n", "stats").stderr
    # A line is a figure's name and its value for the whole file, then for each channel.
    figures = dict(re.findall(r"^(\S.*?)\s{2,}(\S+)", report, re.MULTILINE))
    return float(figures["Pk lev dB"]), float(figures["RMS lev dB"]), float(figures["Length s"])


def normalise(raw, out, level, ceiling, *output_options):
    """Writes `raw` to `out` at the loudness `level`, lowered where a peak would pass `ceiling`."""
    peak, rms, _ = levels(raw)
    if peak < SILENCE:
        raise SourceError("it is silent")
    gain = min(level - rms, ceiling - peak)
    sox(str(raw), *output_options, str(out), "gain", f"{gain:.2f}")


def midi_seconds(midi):
    """How long the tune of a standard MIDI file lasts, through its tempo changes."""
    data = midi.read_bytes()
    _, _, division = struct.unpack(">HHH", data[8:14])
    tempos, end, at = {0: 500000}, 0, 8 + struct.unpack(">I", data[4:8])[0]
    while at < len(data):
        length = struct.unpack(">I", data[at + 4 : at + 8])[0]
        track, at = data[at + 8 : at + 8 + length], at + 8 + length
        tick, i, status = 0, 0, 0
        while i < len(track):
            delta = 0
            while True:
                delta, i = (delta << 7) | (track[i] & 0x7F), i + 1
                if track[i - 1] < 0x80:
                    break
            tick += delta
            if track[i] >= 0x80:
                status, i = track[i], i + 1
            if status == 0xFF:
                kind, size, i = track[i], track[i + 1], i + 2
                if kind == 0x51:
                    tempos[tick] = int.from_bytes(track[i : i + 3], "big")
                i += size
            elif status in (0xF0, 0xF7):
                size, i = track[i], i + 1
                i += size
            else:
                i += 1 if status >> 4 in (0xC, 0xD) else 2
        end = max(end, tick)
    # A track closes a few ticks after its last bar: the tune ends on the nearest sixteenth.
    sixteenth = division / 4
    end = round(end / sixteenth) * sixteenth
    seconds, last_tick, tempo = 0.0, 0, 500000
    for tick in sorted(tempos):
        if tick >= end:
            break
        seconds += (tick - last_tick) * tempo / division / 1e6
        last_tick, tempo = tick, tempos[tick]
    return seconds + (end - last_tick) * tempo / division / 1e6


def bake_score(source, name, out):
    """The score, played once and looped: what rings on past its end is laid over its start, so the loop has no seam."""
    work = out / "work"
    work.mkdir()
    midi = work / "score.mid"
    report = run("abc2midi", str(source), "-o", str(midi)).stdout
    if faults := [line for line in report.splitlines() if line.startswith(("Error", "Warning"))]:
        raise SourceError("; ".join(faults))
    samples = round(midi_seconds(midi) * RATE)
    raw, head, tail, loop = (work / f"{part}.wav" for part in ("raw", "head", "tail", "loop"))
    # fluidsynth's output is quiet; the parts are kept in floating point so that nothing clips before the end.
    run("fluidsynth", "-ni", "-q", "-r", str(RATE), "-O", "s16", "-F", str(raw), str(SOUNDFONT), str(midi))
    sox(str(raw), str(head), "trim", "0", f"{samples}s")
    sox(str(raw), str(tail), "trim", f"{samples}s")
    if levels(tail)[2] > samples / RATE:
        raise SourceError("it rings on for longer than it lasts")
    sox("-m", "-v", "1", str(head), "-v", "1", str(tail), *FLOAT, str(loop))
    # A gentle compressor evens out the loudest notes. It runs over the loop three times over and the middle one is
    # kept, so that the compressor is in the same state at both ends.
    even = work / "even.wav"
    middle = ("trim", f"{samples}s", f"{samples}s")
    sox(str(loop), str(loop), str(loop), *FLOAT, str(even), "gain", "-n", "-3", *COMPRESSOR, *middle)
    loop = even
    file = out / f"{name}.ogg"
    file.parent.mkdir(parents=True, exist_ok=True)
    normalise(loop, file, MUSIC_LEVEL, MUSIC_CEILING, "-C", "5")
    for part in work.iterdir():
        part.unlink()
    work.rmdir()


def recipe_layers(source):
    """Each line of a recipe that is not blank or a # comment: the sox effects that make one layer from silence."""
    for number, line in enumerate(source.read_text().splitlines(), start=1):
        words = line.split("#", 1)[0].split()
        if words:
            yield number, words


def bake_effect(source, name, out):
    """The layers of the recipe, mixed."""
    layers = []
    for number, words in recipe_layers(source):
        layer = out / f"layer-{number}.wav"
        try:
            # Made at four times the rate, so that the tones' overtones do not fold back into the hearing range.
            sox("-r", str(4 * RATE), "-n", "-r", str(RATE), "-c", "1", *FLOAT, str(layer), *words)
        except SourceError as error:
            raise SourceError(f"line {number}: {error}") from None
        layers.append(layer)
    if not layers:
        raise SourceError("the recipe has no layer")
    mix = out / "mix.wav"
    if len(layers) == 1:
        layers[0].rename(mix)
    else:
        sox("-m", *(part for layer in layers for part in ("-v", "1", str(layer))), *FLOAT, str(mix))
    file = out / f"{name}.wav"
    file.parent.mkdir(parents=True, exist_ok=True)
    normalise(mix, file, EFFECT_LEVEL, EFFECT_CEILING, "-b", "16")
    for layer in [*layers, mix]:
        layer.unlink(missing_ok=True)


def bake(source, name, out):
    (bake_score if source.suffix == ".abc" else bake_effect)(source, name, out)
