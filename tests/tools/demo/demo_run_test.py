"""What the demo prints about a run's speed (demo_run.timing_text): the
host's CPU-time figures, never its wall-clock ones, and the emulator's name
when an emulator ran the host."""

import unittest

import demo_run

# A host report of a call that waited 30 ms for the processor on a busy
# machine while doing 0.15 ms of work.
FACTS = {"realtime_factor": "0.25", "slowest_call_us": "30000", "block_budget_us": "10666.67",
         "realtime_factor_cpu": "0.0101", "slowest_call_cpu_us": "148.4"}


class TimingTextTest(unittest.TestCase):
    def test_the_speed_is_told_in_cpu_time_against_the_block(self):
        text = demo_run.timing_text(FACTS, None)
        self.assertEqual(text, "realtime factor 0.0101, slowest call 148 us (1.4 % of the 10667 us a block lasts), "
                               "in CPU time")
        self.assertNotIn("30000", text)
        self.assertNotIn("0.25", text)

    def test_an_emulated_run_names_its_emulator(self):
        text = demo_run.timing_text(FACTS, "/usr/bin/qemu-i386-static")
        self.assertTrue(text.endswith(", in CPU time, emulated by qemu-i386-static"), text)

    def test_a_zero_budget_gives_no_share_rather_than_a_failure(self):
        facts = dict(FACTS, block_budget_us="0")
        self.assertIn("(0.0 % of the 0 us a block lasts)", demo_run.timing_text(facts, None))


if __name__ == "__main__":
    unittest.main()
