"""The demo's emulation check (emulation.py) on a binfmt_misc folder built
here: entries written as the kernel lists them, and program headers of 32-bit
and 64-bit x86 ELF files written out byte by byte."""

import os
import tempfile
import unittest

import emulation

# The entry scripts/setup registers for 32-bit x86 ELF executables.
I386_ENTRY = """enabled
interpreter /usr/bin/qemu-i386-static
flags: F
offset 0
magic 7f454c4601010100000000000000000002000300
mask fffffffffffefe00fffffffffffffffffeffffff
"""

# ELF identification, then e_type and e_machine (little endian).
ELF32_I386_EXEC = b"\x7fELF\x01\x01\x01\x00" + b"\x00" * 8 + b"\x02\x00\x03\x00" + b"\x00" * 44
ELF64_X86_64_DYN = b"\x7fELF\x02\x01\x01\x00" + b"\x00" * 8 + b"\x03\x00\x3e\x00" + b"\x00" * 44
# A 32-bit shared object (e_type 3): the mask lets ET_DYN through too.
ELF32_I386_DYN = b"\x7fELF\x01\x01\x01\x00" + b"\x00" * 8 + b"\x03\x00\x03\x00" + b"\x00" * 44


class EmulationTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.binfmt = os.path.join(self.dir.name, "binfmt_misc")
        os.mkdir(self.binfmt)
        self.write("status", "enabled\n")
        self.write("register", "")

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, text):
        with open(os.path.join(self.binfmt, name), "w") as f:
            f.write(text)

    def program(self, header):
        path = os.path.join(self.dir.name, "program")
        with open(path, "wb") as f:
            f.write(header)
        return path

    def test_a_32_bit_program_runs_under_the_registered_emulator(self):
        self.write("zefra-i386", I386_ENTRY)
        self.assertEqual(emulation.emulator_of(self.program(ELF32_I386_EXEC), self.binfmt), "/usr/bin/qemu-i386-static")
        self.assertEqual(emulation.emulator_of(self.program(ELF32_I386_DYN), self.binfmt), "/usr/bin/qemu-i386-static")

    def test_a_64_bit_program_runs_natively(self):
        self.write("zefra-i386", I386_ENTRY)
        self.assertIsNone(emulation.emulator_of(self.program(ELF64_X86_64_DYN), self.binfmt))

    def test_without_an_entry_every_program_runs_natively(self):
        self.assertIsNone(emulation.emulator_of(self.program(ELF32_I386_EXEC), self.binfmt))

    def test_a_disabled_entry_or_a_disabled_binfmt_claims_nothing(self):
        self.write("zefra-i386", I386_ENTRY.replace("enabled", "disabled", 1))
        self.assertIsNone(emulation.emulator_of(self.program(ELF32_I386_EXEC), self.binfmt))
        self.write("zefra-i386", I386_ENTRY)
        self.write("status", "disabled\n")
        self.assertIsNone(emulation.emulator_of(self.program(ELF32_I386_EXEC), self.binfmt))

    def test_an_entry_without_a_mask_compares_every_magic_byte(self):
        self.write("exact", "enabled\ninterpreter /emu\nflags: \noffset 0\nmagic 7f454c460101\n")
        self.assertEqual(emulation.emulator_of(self.program(ELF32_I386_EXEC), self.binfmt), "/emu")
        self.assertIsNone(emulation.emulator_of(self.program(ELF64_X86_64_DYN), self.binfmt))

    def test_extension_entries_short_files_and_missing_folders_claim_nothing(self):
        self.write("exe", "enabled\ninterpreter /usr/bin/wine\nflags: \nextension .exe\n")
        self.assertIsNone(emulation.emulator_of(self.program(ELF32_I386_EXEC), self.binfmt))
        self.write("zefra-i386", I386_ENTRY)
        self.assertIsNone(emulation.emulator_of(self.program(b"\x7fELF"), self.binfmt))
        self.assertIsNone(emulation.emulator_of(self.program(ELF32_I386_EXEC), os.path.join(self.dir.name, "none")))
        self.assertIsNone(emulation.emulator_of(os.path.join(self.dir.name, "missing"), self.binfmt))

    def test_an_entry_at_an_offset_reads_the_bytes_there(self):
        self.write("at-offset", "enabled\ninterpreter /emu\nflags: \noffset 18\nmagic 0300\nmask ffff\n")
        self.assertEqual(emulation.emulator_of(self.program(ELF32_I386_EXEC), self.binfmt), "/emu")
        self.assertIsNone(emulation.emulator_of(self.program(ELF64_X86_64_DYN), self.binfmt))


if __name__ == "__main__":
    unittest.main()
