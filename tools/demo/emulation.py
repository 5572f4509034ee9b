"""Whether a program runs under a user-mode emulator, found the way the kernel
finds it: the binfmt_misc entries, each matched against the program's first
bytes. scripts/setup registers qemu-i386-static for 32-bit x86 ELF files on
kernels that cannot run them themselves; a run through it measures the
emulator as much as the program."""

import os

BINFMT = "/proc/sys/fs/binfmt_misc"


def parse_entry(text):
    """The fields of one binfmt_misc entry as the kernel lists it: enabled,
    interpreter, offset, magic and mask (bytes). None for an entry that
    matches by file-name extension, or one that cannot be read."""
    lines = text.splitlines()
    if not lines:
        return None
    entry = {"enabled": lines[0].strip() == "enabled", "interpreter": None, "offset": 0, "magic": None,
             "mask": None}
    for line in lines[1:]:
        key, _, value = line.strip().partition(" ")
        try:
            if key == "interpreter":
                entry["interpreter"] = value
            elif key == "offset":
                entry["offset"] = int(value)
            elif key == "magic":
                entry["magic"] = bytes.fromhex(value)
            elif key == "mask":
                entry["mask"] = bytes.fromhex(value)
            elif key == "extension":
                return None
        except ValueError:
            return None
    if entry["magic"] is None or entry["interpreter"] is None:
        return None
    if entry["mask"] is None:
        entry["mask"] = b"\xff" * len(entry["magic"])
    if len(entry["mask"]) != len(entry["magic"]):
        return None
    return entry


def matches(entry, header):
    """True when the file's first bytes carry the entry's magic under its mask."""
    start = entry["offset"]
    data = header[start:start + len(entry["magic"])]
    if len(data) < len(entry["magic"]):
        return False
    return all((d ^ m) & k == 0 for d, m, k in zip(data, entry["magic"], entry["mask"]))


def emulator_of(program, binfmt=BINFMT):
    """The interpreter that the kernel hands program to, or None when it runs
    the program itself (or the program cannot be read)."""
    try:
        with open(os.path.join(binfmt, "status")) as f:
            if f.read().strip() != "enabled":
                return None
        names = sorted(os.listdir(binfmt))
        with open(program, "rb") as f:
            header = f.read(128)
    except OSError:
        return None
    for name in names:
        if name in ("register", "status"):
            continue
        try:
            with open(os.path.join(binfmt, name)) as f:
                entry = parse_entry(f.read())
        except OSError:
            continue
        if entry and entry["enabled"] and matches(entry, header):
            return entry["interpreter"]
    return None
