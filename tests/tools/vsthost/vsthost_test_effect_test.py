"""vsthost against the project's test effect (ZefraTestEffect, built on
platform/vst): a stereo gain with a right-channel polarity switch and a delay
of up to 16 samples, three programs and a 128-byte bank chunk."""

import struct

import vsthost_harness as h

GAIN, INVERT, DELAY = 0, 1, 2
CHUNK_MAGIC = 0x5A546368  # 'ZTch'


def bank_chunk(programs, current=0, magic=CHUNK_MAGIC, version=1):
    """The effect's bank chunk written out field by field."""
    data = struct.pack("<IIIII", magic, version, 0, len(programs), current)
    for name, values in programs:
        data += name.encode().ljust(24, b"\0") + struct.pack("<3f", *values)
    return data


FACTORY = [("Unity", (0.5, 0.0, 0.0)), ("Half gain", (0.25, 0.0, 0.0)), ("Invert right", (0.5, 1.0, 0.0))]


class TestEffectTest(h.HostTestCase):
    def test_info_identity_programs_and_parameters(self):
        r = self.run_host("info", self.library, "--can-do", "receiveVstMidiEvent", "--can-do", "sendVstEvents",
                          "--can-do", "receiveVstMidiEventX")
        expected = {
            "entry": "VSTPluginMain", "effect_name": "Zefra Test Effect", "vendor": "Brantel test bench",
            "product": "Zefra stereo gain test effect", "vendor_version": str(0x10002),
            "unique_id": str(0x5A665465), "unique_id_chars": "ZfTe", "version": "1000", "category": "1",
            "vst_version": "2400", "flags": str(1 | 16 | 32 | 4096),
            "flag_names": "HasEditor CanReplacing ProgramChunks CanDoubleReplacing",
            "num_programs": "3", "num_params": "3", "num_inputs": "2", "num_outputs": "2",
            "initial_delay_open": "0", "initial_delay_after": "0",
            "can_do.receiveVstMidiEvent": "1", "can_do.sendVstEvents": "-1", "can_do.receiveVstMidiEventX": "0",
            "program": "0", "program_name": "Unity", "program.0.name": "Unity", "program.1.name": "Half gain",
            "program.2.name": "Invert right",
            "param.0.name": "Gain", "param.0.label": "dB", "param.0.display": "0.00", "param.0.value": "0.5",
            "param.0.automatable": "1", "param.0.properties.flags": "4",
            "param.0.properties.step_float": "0.00999999978", "param.0.properties.small_step_float": "0.00100000005",
            "param.0.properties.large_step_float": "0.100000001", "param.0.properties.label": "Gain",
            "param.1.name": "Invert", "param.1.label": "", "param.1.display": "OFF", "param.1.automatable": "1",
            "param.1.properties.flags": "11", "param.1.properties.min_integer": "0",
            "param.1.properties.max_integer": "1", "param.1.properties.large_step_integer": "1",
            "param.2.name": "Delay", "param.2.label": "smp", "param.2.display": "0", "param.2.automatable": "0",
            "param.2.properties.max_integer": "16", "param.2.properties.step_integer": "1",
            "param.2.properties.large_step_integer": "4", "param.2.properties.short_label": "Delay",
        }
        for key, value in expected.items():
            self.assertEqual(r.facts.get(key), value, key)

    def test_initial_delay_follows_resume(self):
        # Delay 0.5 -> trunc(17 * 0.5) = 8 samples, taken at resume.
        r = self.run_host("info", self.library, "--set", "%d=0.5" % DELAY)
        self.assertEqual((r["initial_delay_before"], r["initial_delay_after"], r["param.2.display"]),
                         ("0", "8", "8"))

    def process(self, frames, *args, precision=32, expect=h.EXIT_SUCCESS):
        ext = "f32" if precision == 32 else "f64"
        source, target = self.host.file("in." + ext), self.host.file("out." + ext)
        h.write_raw(source, frames, precision)
        r = self.run_host("process", self.library, "--in", source, "--out", target, "--precision", precision,
                          *args, expect=expect)
        return r, (h.read_raw(target, 2, precision) if expect == h.EXIT_SUCCESS else None)

    def test_process_32_gain_and_invert(self):
        frames = h.test_signal(700)
        r, out = self.process(frames, "--block", "128", "--set", "%d=0.3" % GAIN, "--set", "%d=1" % INVERT)
        gain = 2.0 * h.to_float32(0.3)  # computed in double from the stored float
        self.assertEqual((r["frames"], r["blocks"], r["param.1.display"]), ("700", "6", "ON"))
        self.assertEqual(out, [(h.to_float32(l * gain), h.to_float32(-rr * gain)) for l, rr in frames])

    def test_process_64_gain_and_delay(self):
        frames = [(0.1 * i + 1e-12, 1.0 / (i + 3)) for i in range(200)]
        r, out = self.process(frames, "--block", "50", "--set", "%d=0.3" % GAIN, "--set", "%d=0.5" % DELAY,
                              precision=64)
        gain = 2.0 * h.to_float32(0.3)
        self.assertEqual((r["initial_delay"], r["blocks"]), ("8", "4"))
        self.assertEqual(out[:8], [(0.0, 0.0)] * 8)
        self.assertEqual(out[8:], [(l * gain, rr * gain) for l, rr in frames[:-8]])

    def test_precisions_agree(self):
        frames = h.test_signal(300)
        args = ("--set", "%d=0.125" % GAIN, "--set", "%d=0.2" % DELAY)
        _, single = self.process(frames, *args, precision=32)
        _, double = self.process(frames, *args, precision=64)
        self.assertEqual(single, [tuple(h.to_float32(v) for v in frame) for frame in double])

    def test_disconnected_input_2_reads_input_1(self):
        frames = h.test_signal(100)
        r, out = self.process(frames, "--disconnect", "in2")
        self.assertEqual(out, [(l, l) for l, _ in frames])
        pins = {(c["index"], c["value"]): c["answer"] for c in h.callbacks(r, "audioMasterPinConnected")}
        self.assertEqual(pins.get(("1", "0")), "1")

    def test_disconnected_output_2_is_not_written(self):
        frames = h.test_signal(100)
        r, out = self.process(frames, "--disconnect", "out2", "--set", "%d=0.25" % GAIN)
        self.assertEqual(out, [(l * 0.5, 0.0) for l, _ in frames])
        pins = {(c["index"], c["value"]): c["answer"] for c in h.callbacks(r, "audioMasterPinConnected")}
        self.assertEqual((pins.get(("1", "0")), pins.get(("1", "1"))), ("0", "1"))

    def test_callback_log_starts_with_the_version_query(self):
        r, _ = self.process(h.test_signal(10))
        first = h.callbacks(r)[0]
        self.assertEqual((first["name"], first["effect"], first["answer"]), ("audioMasterVersion", "null", "2400"))
        self.assertFalse([c for c in h.callbacks(r) if c["effect"] == "other"])

    def test_chunk_get_bank_and_program_layout(self):
        path = self.host.file("bank.chunk")
        r = self.run_host("chunk", "get", self.library, path)
        self.assertEqual(r["chunk_size"], "128")
        with open(path, "rb") as f:
            self.assertEqual(f.read(), bank_chunk(FACTORY))
        r = self.run_host("chunk", "get", self.library, path, "--program")
        self.assertEqual((r["chunk_size"], r["chunk_index"]), ("56", "1"))
        with open(path, "rb") as f:
            data = f.read()
        self.assertEqual(struct.unpack("<IIIII", data[:20]), (CHUNK_MAGIC, 1, 1, 1, 0))
        self.assertEqual(data[20:44].rstrip(b"\0"), b"Unity")

    def test_chunk_set_round_trips_and_drives_processing(self):
        path = self.host.file("set.chunk")
        programs = [("Loud", (0.25, 1.0, 0.0)), ("B", (0.75, 0.0, 1.0)), ("C", (0.0, 0.0, 0.0))]
        with open(path, "wb") as f:
            f.write(bank_chunk(programs))
        r = self.run_host("chunk", "set", self.library, path)
        self.assertEqual((r["set_result"], r["chunk_size_after"], r["roundtrip"]), ("1", "128", "1"))
        frames = [(0.5, 0.25)] * 20
        r, out = self.process(frames, "--chunk-in", path)
        self.assertEqual(r["chunk_in_result"], "1")
        self.assertEqual(out, [(0.25, -0.125)] * 20)

    def test_chunk_out_carries_the_settings(self):
        path = self.host.file("out.chunk")
        r, _ = self.process(h.test_signal(10), "--set", "%d=0.25" % GAIN, "--chunk-out", path)
        self.assertEqual(r["chunk_out_size"], "128")
        expected = [("Unity", (0.25, 0.0, 0.0))] + FACTORY[1:]
        with open(path, "rb") as f:
            self.assertEqual(f.read(), bank_chunk(expected))

    def test_refused_chunks_exit_3(self):
        path, source = self.host.file("bad.chunk"), self.host.file("refused-in.f32")
        h.write_raw(source, h.test_signal(10))
        for data in (bank_chunk([("A", (2.0, 0.0, 0.0))] + FACTORY[1:]),  # value beyond 0..1
                     bank_chunk(FACTORY, magic=0x12345678),
                     bank_chunk(FACTORY)[:-1]):  # one byte short
            with open(path, "wb") as f:
                f.write(data)
            r = self.run_host("chunk", "set", self.library, path, expect=h.EXIT_REFUSED)
            self.assertEqual(r["set_result"], "0")
            self.run_host("process", self.library, "--in", source, "--out",
                          self.host.file("never.f32"), "--chunk-in", path, expect=h.EXIT_REFUSED)


if __name__ == "__main__":
    h.main([("--library", {"required": True})])
