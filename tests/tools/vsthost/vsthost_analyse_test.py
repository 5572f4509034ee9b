"""vsthost analyse against signals whose answer is known by construction: an
output that is the input delayed by d samples and scaled by g must read delay
d and gain g (20·log10|g| dB at every frequency), channel by channel; a
two-tap echo must read the gain of its own formula, |1 + a·e^(-iωk)|."""

import math
import random

import vsthost_harness as h

RATE = 48000


def noise(frames, seed):
    rng = random.Random(seed)
    return [h.to_float32(rng.uniform(-0.5, 0.5)) for _ in range(frames)]


def delayed(signal, delay, gain, length):
    out = [0.0] * length
    for n, v in enumerate(signal):
        if n + delay < length:
            out[n + delay] = gain * v
    return out


class AnalyseTest(h.HostTestCase):
    def analyse(self, left_in, right_in, left_out, right_out, *args, expect=h.EXIT_SUCCESS):
        source, target = self.host.file("in.f64"), self.host.file("out.f64")
        h.write_raw(source, list(zip(left_in, right_in)), 64)
        h.write_raw(target, list(zip(left_out, right_out)), 64)
        return self.run_host("analyse", source, target, "--rate", RATE, *args, expect=expect)

    def test_delay_and_gain_of_a_delayed_scaled_copy(self):
        # Noise followed by silence long enough for the delayed copy's tail;
        # each channel its own delay and gain (one of them negative).
        frames, tail = 3000, 1200
        cases = [(0, 1.0), (1, 0.5), (37, 2.0), (1111, -0.25)]
        for delay, gain in cases:
            with self.subTest(delay=delay, gain=gain):
                left = noise(frames, delay) + [0.0] * tail
                right = noise(frames, delay + 100) + [0.0] * tail
                r = self.analyse(left, right, delayed(left, delay, gain, len(left)),
                                 delayed(right, delay + 5, 1.0 / gain, len(right)),
                                 "--freq", "100", "--freq", "1000", "--freq", "15000.5")
                self.assertEqual((r["delay.0"], r["delay.1"]), (str(delay), str(delay + 5)))
                self.assertAlmostEqual(float(r["delay_gain.0"]), gain, places=9)
                self.assertAlmostEqual(float(r["delay_gain.1"]), 1.0 / gain, places=9)
                for f in ("100", "1000", "15000.5"):
                    self.assertAlmostEqual(float(r["gain_db.0." + f]), 20 * math.log10(abs(gain)), places=6)
                    self.assertAlmostEqual(float(r["gain_db.1." + f]), -20 * math.log10(abs(gain)), places=6)

    def test_gain_of_an_echo_follows_its_formula(self):
        # y[n] = x[n - 10] + 0.5·x[n - 13]: delay 10, |H(f)| = |1 + 0.5·e^(-iω·3)|.
        frames = 4000
        left = noise(frames, 7) + [0.0] * 50
        echo = [a + 0.5 * b for a, b in zip(delayed(left, 10, 1.0, len(left)), delayed(left, 13, 1.0, len(left)))]
        freqs = (250.0, 4000.0, 8000.0, 12345.0)
        args = []
        for f in freqs:
            args += ["--freq", f]
        r = self.analyse(left, left, echo, left, *args)
        self.assertEqual((r["delay.0"], r["delay.1"]), ("10", "0"))
        for f in freqs:
            w = 2 * math.pi * f / RATE * 3
            expected = 20 * math.log10(abs(complex(1 + 0.5 * math.cos(w), -0.5 * math.sin(w))))
            self.assertAlmostEqual(float(r["gain_db.0.%g" % f]), expected, places=6)

    def test_max_delay_limits_the_search(self):
        left = noise(2000, 3) + [0.0] * 600
        r = self.analyse(left, left, delayed(left, 500, 1.0, len(left)), left, "--max-delay", "499")
        self.assertNotEqual(r["delay.0"], "500")
        r = self.analyse(left, left, delayed(left, 500, 1.0, len(left)), left, "--max-delay", "500")
        self.assertEqual(r["delay.0"], "500")

    def test_bad_requests_are_refused(self):
        signal = noise(100, 1)
        self.analyse(signal, signal, signal, signal, "--freq", "24000", expect=h.EXIT_USAGE)
        self.run_host("analyse", self.host.file("missing.f32"), self.host.file("missing.f32"), expect=h.EXIT_USAGE)
        self.run_host("analyse", self.host.file("only-one.f32"), expect=h.EXIT_USAGE)
        self.run_host("analyse", "a.f32", "b.f32", "--freq", "-3", expect=h.EXIT_USAGE)


if __name__ == "__main__":
    h.main()
