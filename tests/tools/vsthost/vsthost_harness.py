"""Shared helpers for the vsthost tests: run the host, parse what it prints
and logs, and read and write raw sample files."""

import argparse
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

EXIT_SUCCESS, EXIT_USAGE, EXIT_LOAD, EXIT_REFUSED = 0, 1, 2, 3


class Result:
    def __init__(self, code, stdout, stderr, log_lines):
        self.code = code
        self.stdout = stdout
        self.stderr = stderr
        self.log = log_lines
        self.facts = parse_facts(stdout)

    def __getitem__(self, key):
        return self.facts[key]

    def describe(self):
        return "exit %d\nstdout:\n%s\nstderr:\n%s" % (self.code, self.stdout, self.stderr[-3000:])


def parse_facts(text):
    """'key: value' lines into a dict (the first ': ' splits)."""
    facts = {}
    for line in text.splitlines():
        key, sep, value = line.partition(": ")
        if sep:
            facts[key] = value
        elif line.endswith(":"):
            facts[line[:-1]] = ""
    return facts


def parse_log_line(line):
    """'callback name=X opcode=0 ... text="..."' into a dict with 'kind'."""
    entry = {}
    marker = line.find(' text="')
    if marker >= 0 and line.endswith('"'):
        entry["text"] = line[marker + len(' text="'):-1]
        line = line[:marker]
    kind, _, rest = line.partition(" ")
    entry["kind"] = kind
    for field in rest.split():
        key, _, value = field.partition("=")
        entry[key] = value
    return entry


class Host:
    def __init__(self, path, runner=None):
        self.path = path
        self.runner = runner
        self.workdir = tempfile.mkdtemp(prefix="vsthost-test-")

    def cleanup(self):
        shutil.rmtree(self.workdir, ignore_errors=True)

    def file(self, name):
        return os.path.join(self.workdir, name)

    def run(self, *args, mode=None, timeout=300):
        """Runs the host with a callback log; answers a Result."""
        log_path = self.file("callbacks.log")
        if os.path.exists(log_path):
            os.remove(log_path)
        command = ([self.runner] if self.runner else []) + [self.path, "--log", log_path] + [str(a) for a in args]
        env = dict(os.environ)
        env.pop("VSTHOST_PROBE_MODE", None)
        if mode:
            env["VSTHOST_PROBE_MODE"] = mode
        # Output goes to files, not pipes: a helper process that the runner
        # leaves behind (wine's server) would hold a pipe open after the
        # host has exited.
        with open(self.file("stdout.txt"), "w+b") as out, open(self.file("stderr.txt"), "w+b") as err:
            completed = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=out, stderr=err, env=env,
                                       timeout=timeout, cwd=self.workdir)
            out.seek(0)
            err.seek(0)
            stdout, stderr = out.read(), err.read()
        log_lines = []
        if os.path.exists(log_path):
            with open(log_path, "r", encoding="utf-8", errors="replace") as f:
                log_lines = [parse_log_line(l.rstrip("\n")) for l in f if l.strip()]
        return Result(completed.returncode, stdout.decode("utf-8", "replace"), stderr.decode("utf-8", "replace"),
                      log_lines)

    def run_json(self, *args, mode=None):
        result = self.run("--json", *args, mode=mode)
        result.json = json.loads(result.stdout)
        return result


class HostTestCase(unittest.TestCase):
    """One scratch folder per test class; `library` is the --library option
    where the script has one."""

    @classmethod
    def setUpClass(cls):
        cls.host = Host(OPTIONS.host, OPTIONS.runner)
        cls.library = getattr(OPTIONS, "library", None)

    @classmethod
    def tearDownClass(cls):
        cls.host.cleanup()

    def run_host(self, *args, mode=None, expect=EXIT_SUCCESS):
        result = self.host.run(*args, mode=mode)
        self.assertEqual(result.code, expect, result.describe())
        return result


def callbacks(result, name=None):
    return [e for e in result.log if e["kind"] == "callback" and (name is None or e["name"] == name)]


# ---- raw sample files: interleaved little-endian floats ----

def write_raw(path, frames, precision=32):
    code = "<f" if precision == 32 else "<d"
    with open(path, "wb") as f:
        for frame in frames:
            for sample in frame:
                f.write(struct.pack(code, sample))


def read_raw(path, channels, precision=32):
    size = 4 if precision == 32 else 8
    with open(path, "rb") as f:
        data = f.read()
    count = len(data) // size
    values = struct.unpack("<%d%s" % (count, "f" if precision == 32 else "d"), data[:count * size])
    return [tuple(values[i:i + channels]) for i in range(0, count, channels)]


def to_float32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def test_signal(frames, channels=2):
    """A deterministic stereo test signal: two tones of different levels, with
    values exact in single precision."""
    return [tuple(to_float32(math.sin(0.05 * i + c) * (0.5 if c == 0 else 0.25)) for c in range(channels))
            for i in range(frames)]


def main(extra_arguments=None):
    """Parses --host/--runner and any extra options, then runs unittest.
    Answers the parsed options through the module attribute OPTIONS."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--runner", default=None)
    for name, kwargs in (extra_arguments or []):
        parser.add_argument(name, **kwargs)
    options, rest = parser.parse_known_args()
    # The host runs in a scratch folder: every path given must stand on its own.
    for name, value in vars(options).items():
        if isinstance(value, str) and os.path.exists(value):
            setattr(options, name, os.path.abspath(value))
    global OPTIONS
    OPTIONS = options
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


OPTIONS = None
