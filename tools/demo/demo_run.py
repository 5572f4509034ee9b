"""The equaliser's main job, end to end: generates a test signal, runs each
edition's Linux library in our command-line host (tools/vsthost) with a
factory preset, a linear-phase and a minimum-phase setting, writes what comes
out, and prints for each run the identity, the latency the effect reports,
the delay measured on its output, its magnitude response at a few
frequencies against the response the band formulas give, the realtime
factor (CPU time in the processing calls over the audio's duration) and the
slowest call in CPU time against the time one block of audio lasts. CPU time,
not wall-clock time: on a busy machine a call's wall-clock time also counts
the turns of other processes, and such a spike would read as a failure.

usage: demo_run.py --work DIR --build NAME:HOSTDIR:LIBDIR[:light] ...
The first build's host also does every analysis. A light build runs the
identity and one setting only. A build whose host the kernel hands to a
user-mode emulator (emulation.py) is labelled as emulated: its times are the
emulator's, not the library's own speed."""

import argparse
import math
import os
import random
import struct
import subprocess
import sys

import band_response as br
import emulation

RATE = 48000
BLOCK = 512
FREQS = (50, 100, 1000, 3000, 8000, 15000)
EDITIONS = ("Vanta", "Quilo", "Dorra")
FACTORY_PRESET = 2  # "Soft Contour": a low shelf and a high shelf, output -1.9 dB, LinPhase on
# Largest deviation from the formulas that counts as a match: the cascades
# are the formulas themselves; the twice-rate path adds its half-band
# filters; the linear-phase FIR is a windowed copy of their magnitude, H + 1
# taps long (85 ms at 48 kHz with Vanta's smallest H), which smooths the
# skirt of a steep cut in the lowest octaves.
def tolerance_db(kind, hz):
    if kind == "lin":
        return 1.0 if hz < 100 else 0.3
    return 0.1 if kind == "min2" else 0.05


# ---- the test signal ----

def make_signal(work):
    """1.5 s of white noise (independent in the two channels), then a
    logarithmic sweep 20 Hz..20 kHz of 2 s (the same in both), then 1 s of
    silence for the effect's latency and tail. Written as 32-bit float WAV
    and as raw float32 for hosts built without WAV support."""
    rng = random.Random(2026)
    frames = []
    for _ in range(int(1.5 * RATE)):
        frames.append((rng.uniform(-0.25, 0.25), rng.uniform(-0.25, 0.25)))
    duration, f0, f1 = 2.0, 20.0, 20000.0
    k = math.log(f1 / f0)
    for n in range(int(duration * RATE)):
        t = n / RATE
        v = 0.25 * math.sin(2 * math.pi * f0 * duration / k * (math.exp(t / duration * k) - 1))
        frames.append((v, v))
    frames += [(0.0, 0.0)] * RATE
    data = b"".join(struct.pack("<ff", l, r) for l, r in frames)
    wav = os.path.join(work, "signal.wav")
    with open(wav, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + 26 + 12 + 8 + len(data)) + b"WAVE")
        # WAVE_FORMAT_IEEE_FLOAT, 2 channels, 32 bits, with the cbSize field.
        f.write(b"fmt " + struct.pack("<IHHIIHHH", 18, 3, 2, RATE, RATE * 8, 8, 32, 0))
        f.write(b"fact" + struct.pack("<II", 4, len(frames)))
        f.write(b"data" + struct.pack("<I", len(data)) + data)
    raw = os.path.join(work, "signal.f32")
    with open(raw, "wb") as f:
        f.write(data)
    return wav, raw, len(frames)


# ---- the host ----

def facts(text):
    out = {}
    for line in text.splitlines():
        key, sep, value = line.partition(": ")
        if sep:
            out[key] = value
    return out


def host(path, *args):
    result = subprocess.run([path] + [str(a) for a in args], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True)
    got = facts(result.stdout)
    if result.returncode != 0:
        raise RuntimeError("vsthost %s: exit %d %s" % (args[0], result.returncode, got.get("error", "")))
    return got


# ---- the bank chunk: factory presets, and choosing one ----

CHUNK_HEADER = 8           # version word and unique ID before the bank blob
CURRENT_PRESET = CHUNK_HEADER + 17


def read_bank(chunk):
    """{preset: (name, [94 values])} from a chunk of the current format; the
    parameters a bank does not carry (85..93) read 0."""
    count = struct.unpack_from("<i", chunk, CHUNK_HEADER + 13)[0]
    pos = CHUNK_HEADER + 41
    bank = {}
    for _ in range(count):
        if pos + 12 > len(chunk):
            break
        kind, size, preset = struct.unpack_from("<iii", chunk, pos)
        if size < 0 or pos + 12 + size > len(chunk):
            break
        name, values = bank.get(preset, ("", [0.0] * 94))
        if kind == 0 and size >= 24:
            name = chunk[pos + 12:pos + 36].split(b"\0")[0].decode("latin-1")
        elif kind == 1 and size >= 16:
            index = struct.unpack_from("<i", chunk, pos + 12)[0]
            if 0 <= index < 94:
                values[index] = struct.unpack_from("<f", chunk, pos + 24)[0]
        if 0 <= preset <= 20:
            bank[preset] = (name, values)
        pos += 12 + size
    return bank


def select_preset(chunk, index):
    """The same chunk with another current preset: restoring it makes the
    effect apply that preset (the host's own program selection is ignored by
    these effects, which show the host a single program)."""
    return chunk[:CURRENT_PRESET] + struct.pack("<i", index) + chunk[CURRENT_PRESET + 4:]


# ---- settings ----

def band_sets(linphase, kex):
    """A low cut 24 dB/oct at 80 Hz, a +6 dB peak at 1 kHz (Q 1) and a +4 dB
    high shelf at 8 kHz, the same in both channel sets."""
    sets = {br.LINPHASE: 0.75 if linphase else 0.25, br.KEX: 0.75 if kex else 0.25}
    bands = {0: (1, 80, 0.0), 3: (3, 1000, 6.0), 6: (4, 8000, 4.0)}
    for band, (kind, hz, gain) in bands.items():
        for s in (0, 1):
            o = band + 8 * s
            sets[br.TYPE + o] = br.index_to_value(kind, br.BAND_TYPE_STEPS)
            sets[br.FREQ + o] = br.f32(br.freq_value(hz))
            sets[br.Q + o] = 0.5
            sets[br.GAIN + o] = br.f32(br.gain_value(gain))
    return sets


def settings_for(edition, light):
    """(label, kind, preset index or None, parameter sets, precision)."""
    minimum = ("minimum phase: low cut 80 Hz, +6 dB at 1 kHz, high shelf +4 dB", "min", None,
               band_sets(False, False), 32)
    if light:
        return [minimum]
    runs = [('factory preset %d' % FACTORY_PRESET, "lin" if edition != "Dorra" else "min", FACTORY_PRESET, {}, 32)]
    if edition != "Dorra":
        runs.append(("linear phase: the same bands", "lin", None, band_sets(True, False), 64))
    runs.append(minimum)
    if edition == "Dorra":
        runs.append(("the same, KEX on (cascade at twice the rate)", "min2", None, band_sets(False, True), 64))
    return runs


# ---- one run ----

def timing_text(facts, emulator):
    """The run's speed from the host's CPU-time figures: the realtime factor
    and the slowest call against the block's duration."""
    slowest, budget = float(facts["slowest_call_cpu_us"]), float(facts["block_budget_us"])
    text = "realtime factor %.4f, slowest call %.0f us (%.1f %% of the %.0f us a block lasts), in CPU time" % (
        float(facts["realtime_factor_cpu"]), slowest, 100.0 * slowest / budget if budget > 0 else 0.0, budget)
    if emulator:
        text += ", emulated by %s" % os.path.basename(emulator)
    return text


def run_setting(build, edition, lib, signal, work, analyser, bank, chunk_path, setting):
    name, hostdir, light, emulator = build
    label, kind, preset, sets, precision = setting
    tag = "%s-%s-%s%s" % (name, edition, kind, "-preset" if preset is not None else "")
    wav_ok = not light
    source = signal[0] if wav_ok else signal[1]
    out = os.path.join(work, tag + (".wav" if wav_ok else ".f32"))
    args = ["process", lib, "--in", source, "--out", out, "--rate", RATE, "--block", BLOCK,
            "--precision", precision, "--channels", 2]
    params = list(bank[0][1])
    if preset is not None:
        chosen = os.path.join(work, "%s-%s-preset%d.chunk" % (name, edition, preset))
        with open(chunk_path, "rb") as f:
            data = f.read()
        with open(chosen, "wb") as f:
            f.write(select_preset(data, preset))
        args += ["--chunk-in", chosen]
        params = list(bank[preset][1])
    for index, value in sorted(sets.items()):
        args += ["--set", "%d=%.9g" % (index, value)]
        params[index] = value
    p = host(os.path.join(hostdir, "vsthost"), *args)
    a = host(analyser, "analyse", source, out, "--rate", RATE, "--channels", 2, "--max-delay", 200000,
             *sum((["--freq", f] for f in FREQS), []))
    latency = int(p["initial_delay"])
    delays = {int(a["delay.0"]), int(a["delay.1"])}
    if preset is not None:
        label += ' "%s"' % p.get("program_name", "?")
    print("   %s, %d-bit" % (label, precision))
    delay_text = "%d" % delays.pop() if len(delays) == 1 else "L %s, R %s" % (a["delay.0"], a["delay.1"])
    delay_ok = {int(a["delay.0"]), int(a["delay.1"])} == {latency}
    print("      latency reported %d, delay measured %s%s" % (latency, delay_text, "" if delay_ok else "  <- DIFFERS"))
    print("      %s" % timing_text(p, emulator))
    measured = [[float(a["gain_db.%d.%d" % (c, f)]) for f in FREQS] for c in (0, 1)]
    expected = [[br.response_db(edition, params, RATE, c, f) for f in FREQS] for c in (0, 1)]
    print("      %-9s" % "Hz" + "".join("%8d" % f for f in FREQS))
    print("      %-9s" % "measured" + "".join("%+8.2f" % v for v in measured[0]))
    print("      %-9s" % "expected" + "".join("%+8.2f" % v for v in expected[0]))
    worst = max(abs(m - e) for c in (0, 1) for m, e in zip(measured[c], expected[c]))
    outside = [f for c in (0, 1) for f, m, e in zip(FREQS, measured[c], expected[c])
               if abs(m - e) > tolerance_db(kind, f)]
    response_ok = not outside
    print("      largest deviation %.3f dB over both channels: %s"
          % (worst, "within tolerance" if response_ok
             else "DIFFERS at %s Hz" % ", ".join(str(f) for f in sorted(set(outside)))))
    return delay_ok, response_ok


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--work", required=True)
    parser.add_argument("--build", action="append", required=True)
    options = parser.parse_args()
    os.makedirs(options.work, exist_ok=True)
    builds = []
    for item in options.build:
        parts = item.split(":")
        builds.append((parts[0], parts[1], parts[2], len(parts) > 3 and parts[3] == "light"))
    analyser = os.path.join(builds[0][1], "vsthost")
    signal = make_signal(options.work)
    print("== test signal: %s, %d frames at %d Hz, stereo (noise, sweep, silence)" % (signal[0], signal[2], RATE))
    checks = passed = 0
    for name, hostdir, libdir, light in builds:
        vsthost = os.path.join(hostdir, "vsthost")
        emulator = emulation.emulator_of(vsthost)
        notes = (["emulated by %s" % os.path.basename(emulator)] if emulator else []) + (
            ["one setting"] if light else [])
        label = name + (" (%s)" % "; ".join(notes) if notes else "")
        for edition in EDITIONS:
            lib = os.path.join(libdir, "BrantelZefra%s.so" % edition)
            try:
                info = host(vsthost, "info", lib, "--rate", RATE, "--block", BLOCK)
            except RuntimeError as error:
                print("== %s %s: FAILED, %s" % (label, os.path.basename(lib), error))
                checks += 1
                continue
            print('== %s %s: "%s", "%s", ID %s, version %s, %s parameters, %s program, initial delay %s'
                  % (label, os.path.basename(lib), info["effect_name"],
                     info["product"], info["unique_id_chars"], info["vendor_version"], info["num_params"],
                     info["num_programs"], info["initial_delay_after"]))
            chunk_path = os.path.join(options.work, "%s-%s.chunk" % (name, edition))
            host(vsthost, "chunk", "get", lib, chunk_path)
            with open(chunk_path, "rb") as f:
                bank = read_bank(f.read())
            for setting in settings_for(edition, light):
                try:
                    results = run_setting((name, hostdir, light, emulator), edition, lib, signal, options.work,
                                          analyser, bank, chunk_path, setting)
                except RuntimeError as error:
                    print("   %s: FAILED, %s" % (setting[0], error))
                    results = (False, False)
                checks += len(results)
                passed += sum(results)
    print("== %d of %d checks (delay, response) as expected; outputs in %s" % (passed, checks, options.work))
    return 0 if passed == checks else 1


if __name__ == "__main__":
    sys.exit(main())
