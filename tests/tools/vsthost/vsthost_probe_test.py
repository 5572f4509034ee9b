"""vsthost against the probe effect (HostProbeEffect.cpp): what the host shows,
how it processes, what it answers and logs, and how it survives an effect that
misbehaves."""

import os
import struct

import vsthost_harness as h


class ProbeTest(h.HostTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.probe = h.OPTIONS.probe

    # ---- info ----

    def test_info_reports_identity_counts_and_parameters(self):
        r = self.run_host("info", self.probe, "--rate", "48000", "--block", "256", "--can-do", "probe",
                          "--can-do", "other")
        expected = {
            "entry": "VSTPluginMain", "effect_name": "Host Probe", "vendor": "Zefra tests",
            "product": "Probe effect", "vendor_version": "7",
            "unique_id": str(0x48507262), "unique_id_chars": "HPrb", "version": "11", "category": "1",
            "vst_version": "2400", "flags": str((1 << 4) | (1 << 5) | (1 << 12)),
            "flag_names": "CanReplacing ProgramChunks CanDoubleReplacing",
            "num_programs": "1", "num_params": "2", "num_inputs": "2", "num_outputs": "2",
            "initial_delay_open": "3", "initial_delay_before": "3", "initial_delay_after": "3",
            "rate": "48000", "block": "256", "program_name": "Probe program",
            "can_do.probe": "1", "can_do.other": "0",
            "param.0.name": "Gain", "param.0.label": "x", "param.0.display": "high", "param.0.value": "0.5",
            "param.0.automatable": "1", "param.1.name": "Touch", "param.1.automatable": "0",
            "exit_code": "0",
        }
        for key, value in expected.items():
            self.assertEqual(r.facts.get(key), value, key)
        # The probe does not fill parameter properties: none are shown.
        self.assertFalse([k for k in r.facts if ".properties." in k])

    def test_json_output_carries_the_same_facts(self):
        text = self.run_host("info", self.probe)
        r = self.host.run_json("info", self.probe)
        self.assertEqual(r.code, 0, r.describe())
        self.assertEqual({k: str(v) for k, v in r.json.items()}, text.facts)
        self.assertIsInstance(r.json["num_params"], int)

    def test_callbacks_are_answered_and_logged(self):
        r = self.run_host("info", self.probe, "--rate", "96000", "--block", "64")
        calls = h.callbacks(r)
        # Created with a null effect: only the version is answered.
        self.assertEqual((calls[0]["name"], calls[0]["effect"], calls[0]["answer"]),
                         ("audioMasterVersion", "null", "2400"))
        self.assertEqual((calls[1]["name"], calls[1]["effect"], calls[1]["answer"]),
                         ("audioMasterGetSampleRate", "null", "0"))
        can_do = h.callbacks(r, "audioMasterCanDo")
        self.assertEqual([(c["text"], c["answer"]) for c in can_do], [("startStopProcess", "1")])
        self.assertEqual([c["answer"] for c in h.callbacks(r, "audioMasterGetSampleRate")], ["0", "96000"])
        self.assertEqual([c["answer"] for c in h.callbacks(r, "audioMasterGetBlockSize")], ["64"])

    def test_long_texts_are_read_back_whole_and_bounded(self):
        r = self.run_host("info", self.probe, mode="long-strings")
        self.assertEqual(r["effect_name"], "x" * 400)
        self.assertEqual(r["param.1.name"], "x" * 400)

    # ---- process ----

    def process(self, frames, *args, precision=32, channels=2, expect=h.EXIT_SUCCESS, mode=None):
        ext = "f32" if precision == 32 else "f64"
        source, target = self.host.file("in." + ext), self.host.file("out." + ext)
        h.write_raw(source, frames, precision)
        if os.path.exists(target):
            os.remove(target)
        r = self.run_host("process", self.probe, "--in", source, "--out", target, "--precision", precision,
                          *args, mode=mode, expect=expect)
        out = h.read_raw(target, channels, precision) if expect == h.EXIT_SUCCESS else None
        return r, out

    def test_process_32_applies_gain_in_blocks_with_a_short_last_block(self):
        frames = h.test_signal(1000)
        r, out = self.process(frames, "--block", "300", "--set", "0=0.25")
        self.assertEqual((r["frames"], r["blocks"], r["param.0.value"], r["param.0.display"]),
                         ("1000", "4", "0.25", "low"))
        self.assertEqual(out, [(l * 0.5, r_ * 0.5) for l, r_ in frames])

    def test_process_64_carries_double_precision(self):
        # Values that single precision cannot hold: a float path would round them.
        frames = [(0.1 * i + 1e-12, -0.3 * i) for i in range(50)]
        r, out = self.process(frames, "--block", "16", "--set", "0=0.25", precision=64)
        self.assertEqual((r["frames"], r["blocks"], r["precision"]), ("50", "4", "64"))
        self.assertEqual(out, [(a * 0.5, b * 0.5) for a, b in frames])

    def test_process_reports_its_timing_and_the_program(self):
        r, _ = self.process(h.test_signal(1000), "--block", "300", "--rate", "48000")
        seconds, slowest = float(r["process_seconds"]), float(r["slowest_call_us"]) * 1e-6
        self.assertGreater(seconds, 0.0)
        self.assertLessEqual(slowest, seconds)
        self.assertAlmostEqual(float(r["realtime_factor"]), seconds * 48000 / 1000, places=12)
        self.assertAlmostEqual(float(r["block_budget_us"]), 6250.0)
        self.assertEqual(r["program_name"], "Probe program")

    def test_process_reports_the_cpu_time_of_its_calls_beside_the_wall_time(self):
        # CPU time of the host's thread, which a busy machine does not inflate:
        # the same relations as the wall-clock figures.
        r, _ = self.process(h.test_signal(1000), "--block", "300", "--rate", "48000")
        cpu, slowest = float(r["process_cpu_seconds"]), float(r["slowest_call_cpu_us"]) * 1e-6
        self.assertGreaterEqual(cpu, 0.0)
        self.assertGreaterEqual(slowest, 0.0)
        self.assertLessEqual(slowest, cpu)
        self.assertAlmostEqual(float(r["realtime_factor_cpu"]), cpu * 48000 / 1000, places=12)

    def test_empty_input_processes_nothing(self):
        r, out = self.process([], "--block", "64")
        self.assertEqual((r["frames"], r["blocks"], out), ("0", "0", []))

    def test_disconnected_second_input_feeds_the_first_to_both_channels(self):
        frames = h.test_signal(100)
        r, out = self.process(frames, "--disconnect", "in2")
        self.assertEqual(out, [(l, l) for l, _ in frames])
        pins = [(c["index"], c["value"], c["answer"]) for c in h.callbacks(r, "audioMasterPinConnected")]
        self.assertIn(("1", "0", "1"), pins)  # input 2: not connected
        self.assertIn(("1", "1", "0"), pins)  # output 2: connected

    def test_disconnected_second_output_leaves_its_buffer_alone(self):
        frames = [(0.5, 0.25)] * 10
        r, out = self.process(frames, "--disconnect", "out2")
        self.assertEqual(out, [(0.375, 0.0)] * 10)
        pins = [(c["index"], c["value"], c["answer"]) for c in h.callbacks(r, "audioMasterPinConnected")]
        self.assertIn(("1", "1", "1"), pins)

    def test_automation_gesture_is_logged_in_order(self):
        frames = [(0.25, -0.5)] * 10
        r, out = self.process(frames, "--set", "1=0.75")
        log = [e for e in r.log if e["kind"] in ("call", "callback")]
        start = next(i for i, e in enumerate(log) if e["name"] == "setParameter" and e["index"] == "1")
        names = [(e["name"], e.get("index"), e.get("opt")) for e in log[start + 1:start + 5]]
        self.assertEqual(names, [("audioMasterBeginEdit", "0", "0"), ("audioMasterAutomate", "0", "0.75"),
                                 ("audioMasterEndEdit", "0", "0"), ("audioMasterUpdateDisplay", "0", "0")])
        self.assertEqual(out, [(0.375, -0.75)] * 10)  # the gesture moved the gain to 0.75

    def test_overrun_past_the_block_is_caught(self):
        r, _ = self.process(h.test_signal(20), mode="overrun", expect=h.EXIT_REFUSED)
        self.assertIn("past the end", r["error"])

    def test_64_bit_request_refused_without_double_processing(self):
        self.process(h.test_signal(20), precision=64, mode="no-double", expect=h.EXIT_REFUSED)
        self.process(h.test_signal(20), precision=32, mode="no-double")

    # ---- chunks ----

    def probe_chunk(self, gain):
        return b"HPrb" + struct.pack("<f", gain)

    def test_chunk_get_writes_the_effect_bytes(self):
        path = self.host.file("get.chunk")
        r = self.run_host("chunk", "get", self.probe, path)
        with open(path, "rb") as f:
            self.assertEqual(f.read(), self.probe_chunk(0.5))
        self.assertEqual((r["chunk_size"], r["chunk_index"], r["program_chunks_flag"]), ("8", "0", "1"))
        r = self.run_host("chunk", "get", self.probe, path, "--program")
        self.assertEqual(r["chunk_index"], "1")

    def test_chunk_set_round_trips(self):
        path = self.host.file("set.chunk")
        with open(path, "wb") as f:
            f.write(self.probe_chunk(0.125))
        r = self.run_host("chunk", "set", self.probe, path)
        self.assertEqual((r["set_result"], r["chunk_size_after"], r["roundtrip"]), ("1", "8", "1"))

    def test_chunk_refusals_exit_3(self):
        path = self.host.file("bad.chunk")
        with open(path, "wb") as f:
            f.write(b"XXXX" + struct.pack("<f", 0.5))
        r = self.run_host("chunk", "set", self.probe, path, expect=h.EXIT_REFUSED)
        self.assertEqual(r["set_result"], "0")
        with open(path, "wb") as f:
            f.write(self.probe_chunk(0.5))
        r = self.run_host("chunk", "set", self.probe, path, mode="refuse-chunk", expect=h.EXIT_REFUSED)
        self.assertEqual(r["set_result"], "-1")
        self.assertNotIn("roundtrip", r.facts)

    def test_bad_chunk_answers_are_not_read(self):
        path = self.host.file("never.chunk")
        for mode, words in (("chunk-null", "null pointer"), ("chunk-negative", "size -5"),
                            ("chunk-huge", "too large")):
            r = self.run_host("chunk", "get", self.probe, path, mode=mode, expect=h.EXIT_REFUSED)
            self.assertIn(words, r["error"], mode)
            self.assertFalse(os.path.exists(path), mode)

    def test_process_with_chunk_in_and_out(self):
        chunk_in, chunk_out = self.host.file("in.chunk"), self.host.file("out.chunk")
        with open(chunk_in, "wb") as f:
            f.write(self.probe_chunk(0.125))
        frames = [(0.5, -1.0)] * 8
        r, out = self.process(frames, "--chunk-in", chunk_in, "--chunk-out", chunk_out)
        self.assertEqual((r["chunk_in_result"], r["chunk_out_size"]), ("1", "8"))
        self.assertEqual(out, [(0.125, -0.25)] * 8)
        with open(chunk_out, "rb") as f:
            self.assertEqual(f.read(), self.probe_chunk(0.125))

    # ---- failures ----

    def test_entry_returning_no_effect_is_reported(self):
        r = self.run_host("info", self.probe, mode="null-entry", expect=h.EXIT_LOAD)
        self.assertIn("returned no effect", r["error"])

    def test_record_without_magic_is_refused(self):
        r = self.run_host("info", self.probe, mode="bad-magic", expect=h.EXIT_LOAD)
        self.assertIn("magic", r["error"])
        self.assertNotIn("effect_name", r.facts)

    def test_missing_library_is_a_load_failure(self):
        r = self.run_host("info", self.host.file("no-such-library"), expect=h.EXIT_LOAD)
        self.assertIn("cannot load", r["error"])

    def test_usage_errors_exit_1(self):
        for args in ([], ["info"], ["frobnicate", self.probe], ["process", self.probe, "--in", "x.f32"],
                     ["info", self.probe, "--block", "0"], ["process", self.probe, "--precision", "48"],
                     ["process", self.probe, "--in", self.host.file("missing.f32"), "--out", "o.f32"],
                     ["chunk", "set", self.probe, self.host.file("missing.chunk")],
                     ["info", self.probe, "--set", "3"], ["info", self.probe, "--disconnect", "side2"],
                     ["info", self.probe, "--set", "2=0.5"]):  # the probe has parameters 0 and 1 only
            r = self.host.run(*args)
            self.assertEqual(r.code, h.EXIT_USAGE, "%s\n%s" % (args, r.describe()))

    def test_main_only_library_is_found_through_main(self):
        if not h.OPTIONS.main_only:
            self.skipTest("no main-only library in this build")
        r = self.run_host("info", h.OPTIONS.main_only)
        self.assertEqual((r["entry"], r["effect_name"]), ("main", "Host Probe"))

    def test_wav_files_in_and_out(self):
        if not h.OPTIONS.wav:
            self.skipTest("this build of the host has no WAV support")
        source, target = self.host.file("in.wav"), self.host.file("out.wav")
        samples = [(1000 * (i % 7) - 3000, -2000 * (i % 5)) for i in range(40)]
        write_pcm16_wav(source, samples, 22050)
        r = self.run_host("process", self.probe, "--in", source, "--out", target, "--set", "0=0.25")
        self.assertEqual((r["rate"], r["file_channels"], r["frames"]), ("22050", "2", "40"))
        rate, fmt, channels, out = read_float_wav(target)
        self.assertEqual((rate, fmt, channels), (22050, 3, 2))
        self.assertEqual(out, [(l / 32768 * 0.5, r_ / 32768 * 0.5) for l, r_ in samples])


def write_pcm16_wav(path, frames, rate):
    data = b"".join(struct.pack("<hh", l, r) for l, r in frames)
    fmt = struct.pack("<HHIIHH", 1, 2, rate, rate * 4, 4, 16)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<I", len(fmt)) + fmt)
        f.write(b"data" + struct.pack("<I", len(data)) + data)


def read_float_wav(path):
    """A WAV file of float samples: (rate, format tag, channels, frames)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE"
    pos, fmt, samples = 12, None, None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
        elif tag == b"data":
            samples = body
        pos += 8 + size + (size & 1)
    tag, channels, rate, _, _, bits = fmt
    if tag == 0xFFFE:  # extensible: the sub-format tag follows
        tag = struct.unpack("<H", data[data.find(b"fmt ") + 8 + 24:][:2])[0]
    code = "f" if bits == 32 else "d"
    values = struct.unpack("<%d%s" % (len(samples) // (bits // 8), code), samples)
    return rate, tag, channels, [tuple(values[i:i + channels]) for i in range(0, len(values), channels)]


if __name__ == "__main__":
    h.main([("--probe", {"required": True}), ("--main-only", {"default": None}),
            ("--wav", {"action": "store_true"})])
