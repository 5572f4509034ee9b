"""The magnitude response that the equaliser's settings ask for, worked out
from the band formulas alone (nothing is asked of the plug-in): each band a
normalised biquad designed at the internal rate, evaluated on the unit circle.

Vanta and Quilo design each band for half the response gain and apply it
twice (first-order cuts thus act at 12 dB/oct, second-order ones at 24);
Dorra designs each band for the full gain and applies it once, its cuts are
second-order sections with Q, applied twice for the 24 dB/oct types."""

import cmath
import math
import struct

# Parameter indices.
POWER, KEX, MIDSIDE, LINPHASE, RESOLUTION, OUTPUT = 0, 1, 2, 3, 4, 5
TYPE, FREQ, Q, GAIN = 6, 22, 38, 54  # first set; the second set is 8 further on
SOLO = 79
BAND_TYPE_STEPS = 14


def f32(v):
    """The single-precision float nearest to v, as the host sends it."""
    return struct.unpack("<f", struct.pack("<f", v))[0]


def value_to_index(v, steps):
    return min(int(f32(f32(v) * steps)), steps - 1)


def index_to_value(i, steps):
    return f32(f32(i / steps) + f32(0.5 / steps))


def freq_value(hz):
    return math.log10(hz / 20.0) / 3.0


def gain_value(response_db):
    """The band gain parameter for a response gain in dB (every edition shows
    the response gain, (v - 0.5) * 48)."""
    return 0.5 + response_db / 48.0


def biquad(kind, f, q, gain_db, fs):
    """(b0, b1, b2, a1, a2) of one section. kind: 'lc1' 'lc2' 'ls' 'pk' 'hs'
    'hc1' 'hc2'; gain_db is the section's own gain (A = 10^(gain/40))."""
    w0 = 2 * math.pi * f / fs
    c, sn = math.cos(w0), math.sin(w0)
    a = 10 ** (gain_db / 40)
    alpha = sn / (2 * q)
    r = (1 + c) / sn
    sa = math.sqrt(a)
    if kind == "lc1":
        return (r / (r + 1), -r / (r + 1), 0.0, (1 - r) / (1 + r), 0.0)
    if kind == "hc1":
        return (1 / (r + 1), 1 / (r + 1), 0.0, (1 - r) / (1 + r), 0.0)
    if kind == "lc2":
        n = 1 + alpha
        return ((1 + c) / (2 * n), -(1 + c) / n, (1 + c) / (2 * n), -2 * c / n, (1 - alpha) / n)
    if kind == "hc2":
        n = 1 + alpha
        return ((1 - c) / (2 * n), (1 - c) / n, (1 - c) / (2 * n), -2 * c / n, (1 - alpha) / n)
    if kind == "pk":
        e = 1 + alpha / a
        return ((1 + alpha * a) / e, -2 * c / e, (1 - alpha * a) / e, -2 * c / e, (1 - alpha / a) / e)
    if kind == "ls":
        d = (a + 1) + (a - 1) * c + 2 * sa * alpha
        return (a * ((a + 1) - (a - 1) * c + 2 * sa * alpha) / d, 2 * a * ((a - 1) - (a + 1) * c) / d,
                a * ((a + 1) - (a - 1) * c - 2 * sa * alpha) / d, -2 * ((a - 1) + (a + 1) * c) / d,
                ((a + 1) + (a - 1) * c - 2 * sa * alpha) / d)
    if kind == "hs":
        d = (a + 1) - (a - 1) * c + 2 * sa * alpha
        return (a * ((a + 1) + (a - 1) * c + 2 * sa * alpha) / d, -2 * a * ((a - 1) + (a + 1) * c) / d,
                a * ((a + 1) + (a - 1) * c - 2 * sa * alpha) / d, 2 * ((a - 1) - (a + 1) * c) / d,
                ((a + 1) - (a - 1) * c - 2 * sa * alpha) / d)
    raise ValueError(kind)


def section_gain(coefficients, f, fs):
    """|H(e^{iw})| of one section at f."""
    b0, b1, b2, a1, a2 = coefficients
    z1 = cmath.exp(-2j * math.pi * f / fs)
    z2 = z1 * z1
    return abs((b0 + b1 * z1 + b2 * z2) / (1 + a1 * z1 + a2 * z2))


KIND_BY_TYPE = {0: "lc1", 1: "lc2", 2: "ls", 3: "pk", 4: "hs", 5: "hc1", 6: "hc2"}
DORRA_KIND_BY_TYPE = {0: "lc2", 1: "lc2", 2: "ls", 3: "pk", 4: "hs", 5: "hc2", 6: "hc2"}


def internal_rate(edition, params, host_rate):
    kex = value_to_index(params[KEX], 2) == 1
    if edition == "Dorra":
        return 2 * host_rate if kex and host_rate < 50000 else host_rate
    if value_to_index(params[LINPHASE], 2) == 1:
        if host_rate < 80000:
            return 2 * host_rate if kex else host_rate
        if host_rate < 170000:
            return host_rate if kex else host_rate / 2
        return host_rate / 2 if kex else host_rate / 4
    return 2 * host_rate if kex and host_rate < 80000 else host_rate


def response_db(edition, params, host_rate, channel_set, f):
    """Expected gain in dB at f of one channel set (0 left, 1 right; mid/side
    off), output gain included. params: the 94 normalised values."""
    if value_to_index(params[POWER], 2) == 0:
        return 0.0
    fs = internal_rate(edition, params, host_rate)
    solo = value_to_index(params[SOLO], 256)
    total = (f32(params[OUTPUT]) - 0.5) * 24
    for band in range(8):
        offset = band + 8 * channel_set
        t = value_to_index(params[TYPE + offset], BAND_TYPE_STEPS)
        if t > 6 or (solo != 0 and not solo & (1 << band)):
            continue
        freq = 20 * 10 ** (3 * f32(params[FREQ + offset]))
        v = f32(params[Q + offset])
        q = 20 ** (2 * v - 1) if t == 3 else 2 ** (2 * v - 1.5)
        response_gain = (f32(params[GAIN + offset]) - 0.5) * 48
        if edition == "Dorra":
            g = section_gain(biquad(DORRA_KIND_BY_TYPE[t], freq, q, response_gain, fs), f, fs)
            applied = 2 if t in (1, 6) else 1
        else:
            g = section_gain(biquad(KIND_BY_TYPE[t], freq, q, response_gain / 2, fs), f, fs)
            applied = 2
        total += 20 * applied * math.log10(g)
    return total
