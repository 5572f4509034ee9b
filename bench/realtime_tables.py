"""Markdown tables of realtime_bench runs, for the README:
    realtime_bench --benchmark_format=json > run1.json   (and run2.json, ...)
    python3 bench/realtime_tables.py run1.json [run2.json ...]
With several runs, every figure of a case is the median of its runs' (a
shared machine moves single runs by up to a fifth)."""

import json
import sys


def load_run(path):
    with open(path) as f:
        data = json.load(f)
    cases = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            print("skipped %s: %s" % (b["name"], b.get("error_message")), file=sys.stderr)
            continue
        name = b["name"].split("/iterations")[0]
        cases[name] = b
    return cases


def median(values):
    v = sorted(values)
    n = len(v)
    return v[n // 2] if n % 2 else 0.5 * (v[n // 2 - 1] + v[n // 2])


def load(paths):
    runs = [load_run(p) for p in paths]
    cases = {}
    for name in runs[0]:
        seen = [r[name] for r in runs if name in r]
        merged = dict(seen[0])
        for key, value in seen[0].items():
            if isinstance(value, (int, float)) and not isinstance(value, bool):
                merged[key] = median([b[key] for b in seen if key in b])
        cases[name] = merged
    return cases


def rtf(cases, name):
    b = cases.get(name)
    return "%.4f" % b["rtf"] if b else "-"


def worst(cases, name):
    b = cases.get(name)
    return "%.0f µs (%.1f %%)" % (b["worst_us"], 100 * b["worst_of_budget"]) if b else "-"


def table(header, rows):
    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    for row in rows:
        print("| " + " | ".join(row) + " |")
    print()


def main():
    cases = load(sys.argv[1:])
    ours = ["Vanta-lin", "Vanta-min", "Quilo-lin", "Quilo-min", "Dorra"]
    lsp = ["LSP-IIR", "LSP-FIR", "LSP-FFT"]
    rates = ["44100", "48000", "88200", "96000", "176400", "192000"]
    print("Realtime factor by host rate, block 512, 32-bit:\n")
    table(["rate"] + ours + lsp, [[r] + [rtf(cases, "Rate/%s/%s" % (w, r)) for w in ours + lsp] for r in rates])

    print("Against LSP at the same rate (our realtime factor over LSP's; below 1: ours is faster):\n")
    rows = []
    for r in rates:
        row = [r]
        for w, mode in (("Vanta-lin", "vs_lsp_fir"), ("Quilo-lin", "vs_lsp_fir"), ("Vanta-min", "vs_lsp_iir"),
                        ("Dorra", "vs_lsp_iir")):
            b = cases.get("Rate/%s/%s" % (w, r))
            row.append("%.2f" % b[mode] if b and mode in b else "-")
        rows.append(row)
    table(["rate", "Vanta lin / LSP FIR", "Quilo lin / LSP FIR", "Vanta min / LSP IIR", "Dorra / LSP IIR"], rows)

    print("Settings at 48000 Hz, block 512, 32-bit (slowest call against the 10667 µs budget):\n")
    rows = []
    for name in sorted(n for n in cases if n.startswith(("Setting/", "Resolution/"))):
        b = cases[name]
        rows.append([name.replace("/", " "), "%.4f" % b["rtf"], worst(cases, name), "%d" % b["latency"]])
    table(["setting", "realtime factor", "slowest call", "latency"], rows)

    print("Host block at 48000 Hz, 32-bit: realtime factor, and the slowest call as a share of its block:\n")
    blocks = ["64", "256", "1024", "4096"]
    who = ["Vanta-lin", "Vanta-min", "Quilo-lin", "Dorra"] + lsp
    rows = []
    for k in blocks:
        rows.append([k] + ["%s / %.1f %%" % (rtf(cases, "Block/%s/%s" % (w, k)),
                                             100 * cases["Block/%s/%s" % (w, k)]["worst_of_budget"])
                           if "Block/%s/%s" % (w, k) in cases else "-" for w in who])
    table(["block"] + who, rows)

    print("Precision at 48000 Hz, block 512:\n")
    rows = []
    for w in ["Vanta-lin", "Vanta-min", "Vanta-min-kex", "Dorra", "Dorra-kex"]:
        rows.append([w, rtf(cases, "Precision/%s/32" % w), rtf(cases, "Precision/%s/64" % w)])
    table(["setting", "32-bit", "64-bit"], rows)

    forms = ["one-lane", "two-lane", "avx"]
    print("Vector forms at 48000 Hz, 32-bit: realtime factor per form (the effect forced to it; "
          "all give the same output bits), and its ratio to LSP's mode (below 1: ours is faster):\n")
    rows = []
    for block in ["512", "4096"]:
        for w, modes in (("Vanta-lin", ("fir", "fft")), ("Quilo-lin", ("fir", "fft")), ("Vanta-min", ("iir",)),
                         ("Quilo-min", ("iir",)), ("Dorra", ("iir",))):
            for mode in modes:
                row = [block, w, "LSP " + mode.upper()]
                for f in forms:
                    b = cases.get("Form/%s/%s/%s" % (w, block, f))
                    key = "vs_lsp_" + mode
                    row.append("%.4f (%.2f)" % (b["rtf"], b[key]) if b and key in b else
                               ("%.4f" % b["rtf"] if b else "-"))
                rows.append(row)
    table(["block", "setting", "against"] + forms, rows)

    print("Against LSP in alternating rounds at 48000 Hz, 32-bit, the effect's own form: both loaded at once, "
          "fed 0.5 s at a time in turn; the median of the rounds' ratios (below 1: ours is faster):\n")
    rows = []
    for w, mode in (("Vanta-lin", "LSP-FIR"), ("Vanta-lin", "LSP-FFT"), ("Quilo-lin", "LSP-FIR"),
                    ("Quilo-lin", "LSP-FFT"), ("Vanta-min", "LSP-IIR"), ("Quilo-min", "LSP-IIR"),
                    ("Dorra", "LSP-IIR")):
        row = [w, mode]
        for block in ["512", "4096"]:
            b = cases.get("Versus/%s/%s/%s" % (w, mode, block))
            row.append("%.2f (%.4f / %.4f)" % (b["ratio"], b["rtf"], b["lsp_rtf"]) if b else "-")
        rows.append(row)
    table(["setting", "against", "block 512: ratio (ours / LSP)", "block 4096: ratio (ours / LSP)"], rows)

    print("Decaying tail (2 s of silence right after loud noise) at 48000 Hz, block 512, 32-bit:\n")
    rows = []
    for name in sorted(n for n in cases if n.startswith("Tail/")):
        b = cases[name]
        rows.append([name.split("/", 1)[1], "%.4f" % b["rtf"], "%.2f" % b["vs_loud"] if "vs_loud" in b else "-",
                     worst(cases, name)])
    table(["setting", "realtime factor", "tail / loud", "slowest call"], rows)


if __name__ == "__main__":
    main()
