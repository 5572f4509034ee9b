"""The demo's expected responses (band_response.py) against facts known
without its formulas: a peaking band reads its gain at its centre, shelves
reach theirs far from the corner, cuts fall at their nominal slopes, and the
internal rate follows the rate table."""

import math
import unittest

import band_response as br


def flat(edition_linphase=False):
    p = [0.0] * 94
    p[br.POWER] = 0.75
    p[br.LINPHASE] = 0.75 if edition_linphase else 0.25
    p[br.KEX] = 0.25
    p[br.OUTPUT] = 0.5
    for s in (0, 1):
        for b in range(8):
            p[br.TYPE + b + 8 * s] = br.index_to_value(10, br.BAND_TYPE_STEPS)  # off
            p[br.FREQ + b + 8 * s] = 0.5
            p[br.Q + b + 8 * s] = 0.5
            p[br.GAIN + b + 8 * s] = 0.5
    return p


def with_band(p, band, kind, hz, gain_db=0.0, q_value=0.5, channel_set=0):
    o = band + 8 * channel_set
    p[br.TYPE + o] = br.index_to_value(kind, br.BAND_TYPE_STEPS)
    p[br.FREQ + o] = br.freq_value(hz)
    p[br.GAIN + o] = br.gain_value(gain_db)
    p[br.Q + o] = q_value
    return p


class BandResponseTest(unittest.TestCase):
    def test_peaking_band_reads_its_gain_at_its_centre(self):
        for edition in ("Vanta", "Dorra"):
            for gain in (-24.0, -6.0, 6.0, 24.0):
                with self.subTest(edition=edition, gain=gain):
                    p = with_band(flat(), 3, 3, 1000.0, gain)
                    centre = 20 * 10 ** (3 * br.f32(p[br.FREQ + 3]))
                    self.assertAlmostEqual(br.response_db(edition, p, 48000, 0, centre), gain, places=2)
                    # The other channel set is untouched.
                    self.assertEqual(br.response_db(edition, p, 48000, 1, centre), 0.0)

    def test_shelves_reach_their_gain_far_from_the_corner(self):
        for edition in ("Vanta", "Quilo", "Dorra"):
            low = with_band(flat(), 0, 2, 100.0, 8.0)
            high = with_band(flat(), 0, 4, 2000.0, -8.0)
            self.assertAlmostEqual(br.response_db(edition, low, 96000, 0, 5.0), 8.0, places=1)
            self.assertAlmostEqual(br.response_db(edition, low, 96000, 0, 20000.0), 0.0, places=1)
            self.assertAlmostEqual(br.response_db(edition, high, 96000, 0, 40000.0), -8.0, places=1)
            self.assertAlmostEqual(br.response_db(edition, high, 96000, 0, 20.0), 0.0, places=1)

    def test_cuts_fall_at_their_nominal_slopes(self):
        # Far below a low cut at 1 kHz, one octave down costs the slope.
        cases = [("Vanta", 0, 12), ("Vanta", 1, 24), ("Dorra", 0, 12), ("Dorra", 1, 24)]
        for edition, kind, slope in cases:
            with self.subTest(edition=edition, kind=kind):
                p = with_band(flat(), 0, kind, 1000.0)
                drop = br.response_db(edition, p, 48000, 0, 40.0) - br.response_db(edition, p, 48000, 0, 20.0)
                self.assertAlmostEqual(drop, slope, delta=0.2)
        # High cuts mirror them, far above the corner (at a high rate, away
        # from the bilinear warping near half the rate).
        for edition, kind, slope in [("Vanta", 5, 12), ("Vanta", 6, 24), ("Dorra", 5, 12), ("Dorra", 6, 24)]:
            with self.subTest(edition=edition, kind=kind):
                p = with_band(flat(), 0, kind, 200.0)
                drop = br.response_db(edition, p, 192000, 0, 2000.0) - br.response_db(edition, p, 192000, 0, 4000.0)
                self.assertAlmostEqual(drop, slope, delta=0.3)

    def test_internal_rate_follows_the_rate_table(self):
        cases = [  # edition, linphase, kex, host rate, internal rate
            ("Vanta", True, False, 44100, 44100), ("Vanta", True, True, 44100, 88200),
            ("Vanta", True, False, 96000, 48000), ("Vanta", True, True, 96000, 96000),
            ("Vanta", True, False, 192000, 48000), ("Vanta", True, True, 192000, 96000),
            ("Vanta", False, True, 48000, 96000), ("Vanta", False, True, 88200, 88200),
            ("Dorra", False, True, 48000, 96000), ("Dorra", False, True, 64000, 64000),
            ("Dorra", True, False, 44100, 44100),
        ]
        for edition, lin, kex, host, internal in cases:
            p = flat(lin)
            p[br.KEX] = 0.75 if kex else 0.25
            self.assertEqual(br.internal_rate(edition, p, host), internal, (edition, lin, kex, host))

    def test_output_gain_adds_and_power_off_is_flat(self):
        p = with_band(flat(), 3, 3, 1000.0, 6.0)
        p[br.OUTPUT] = 0.75  # +6 dB
        self.assertAlmostEqual(br.response_db("Vanta", p, 48000, 0, 20.0), 6.0, delta=0.05)
        p[br.POWER] = 0.25
        self.assertEqual(br.response_db("Vanta", p, 48000, 0, 1000.0), 0.0)


if __name__ == "__main__":
    unittest.main(verbosity=1)
