"""vsthost against a third-party VST 2.4 library: a stereo delay compensator
(delay in samples, dry and wet amounts, output gain). At its defaults (no
delay, dry off, wet and output at 0 dB) it passes the signal unchanged; with
a delay of d samples and an output gain of g dB every sample comes out d
samples late, scaled by 10^(g/20)."""

import vsthost_harness as h


class ThirdPartyTest(h.HostTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        info = cls.host.run("info", cls.library)
        assert info.code == 0, info.describe()
        cls.info = info
        cls.index = {info["param.%d.name" % i]: i for i in range(int(info["num_params"]))}

    def test_info_shows_a_stereo_vst24_effect_with_its_parameters(self):
        r = self.info
        self.assertEqual((r["entry"], r["vst_version"], r["num_inputs"], r["num_outputs"]),
                         ("VSTPluginMain", "2400", "2", "2"))
        self.assertTrue(r["effect_name"])
        self.assertIn("CanReplacing", r["flag_names"].split())
        for name in ("samp", "dry", "wet", "g_out"):
            self.assertIn(name, self.index)
        self.assertEqual(r["param.%d.label" % self.index["g_out"]], "dB")
        self.assertEqual(r["param.%d.display" % self.index["g_out"]], "0.00")
        self.assertEqual(r["param.%d.display" % self.index["samp"]], "0")
        self.assertEqual(r["initial_delay_after"], "0")

    def process(self, frames, *args, expect=h.EXIT_SUCCESS):
        source, target = self.host.file("in.f32"), self.host.file("out.f32")
        h.write_raw(source, frames)
        r = self.run_host("process", self.library, "--in", source, "--out", target, *args, expect=expect)
        return r, (h.read_raw(target, 2) if expect == h.EXIT_SUCCESS else None)

    def test_defaults_pass_the_signal_unchanged(self):
        frames = h.test_signal(3000)
        r, out = self.process(frames, "--block", "256")
        self.assertEqual((r["frames"], r["blocks"]), ("3000", "12"))
        self.assertEqual(out, frames)

    def test_delay_and_output_gain_shown_are_the_ones_applied(self):
        frames = h.test_signal(3000)
        r, out = self.process(frames, "--set", "%d=0.01" % self.index["samp"],
                              "--set", "%d=0.4" % self.index["g_out"])
        delay = int(r["param.%d.display" % self.index["samp"]])
        gain = 10 ** (float(r["param.%d.display" % self.index["g_out"]]) / 20)
        self.assertGreater(delay, 10)
        self.assertLess(gain, 0.5)
        # Nothing comes out before the delay has passed.
        self.assertEqual(out[:delay], [(0.0, 0.0)] * delay)
        # The gain display is rounded to 0.01 dB: allow that much.
        for n in range(delay, len(frames)):
            for c in range(2):
                self.assertAlmostEqual(out[n][c], gain * frames[n - delay][c], delta=2e-3 * gain + 1e-7)

    def test_state_travels_through_the_chunk(self):
        chunk = self.host.file("delay.chunk")
        frames = h.test_signal(2000)
        _, delayed = self.process(frames, "--set", "%d=0.01" % self.index["samp"], "--chunk-out", chunk)
        r = self.host.run("chunk", "set", self.library, chunk)
        self.assertEqual(r.code, 0, r.describe())
        self.assertEqual(r["roundtrip"], "1")
        r, restored = self.process(frames, "--chunk-in", chunk)
        self.assertNotEqual(r["chunk_in_result"], "0")
        self.assertEqual(restored, delayed)

    def test_64_bit_processing_is_refused_when_not_offered(self):
        if "CanDoubleReplacing" in self.info["flag_names"].split():
            self.skipTest("this library offers 64-bit processing")
        self.process(h.test_signal(16), "--precision", "64", expect=h.EXIT_REFUSED)


if __name__ == "__main__":
    h.main([("--library", {"required": True})])
