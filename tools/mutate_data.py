#!/usr/bin/env python3
"""Mutates a copy of the data folder and runs the real programs on it, looking for crashes.

Each iteration changes one JSON file of a fresh copy of data/ (a value of another type, a
deleted key, a cut-off file, deep nesting, a huge number, an unknown enum text, a duplicated
entry...), then runs `bellhop_content check`, a headless `bellhop --screenshot` of a scene and
`bellhop-autoplay` of one level on it. A run that ends on a signal, prints a sanitizer report
or an uncaught exception, or does not finish in time counts as a crash; crashes are grouped
by the first frame in the game's own code (or by the exception's text when there is no
stack). Warnings, refusals and lost levels are fine: only crashes are reported.

  tools/mutate_data.py [-n ITERATIONS] [--seed S] [--build DIR] [--keep DIR] [--data DIR]

Exit status: 0 when no crash was found, 1 otherwise. With --keep, the mutated file of the
first case of each crash site is copied there with a note of how it was made.
"""

import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent
DEEP = 150_000
TIMEOUT = 60

# ---- mutations ---------------------------------------------------------------------------

OTHER_VALUES = [
    "text", "", "Bogus", "-1", True, False, None, 0, -1, 1.5, -7.25, 2**31, 2**63, -(2**63), 2**64 - 1,
    1e308, -1e308, 1e-300, [], [1, 2], ["a"], [[]], {}, {"kind": "Nope"}, {"ref": 5},
    [1e308, -1e308], ["#zz", 3], [None, None, None],
]


def nodes(value, path=()):
    """Every (path, value) below value, the root included."""
    yield path, value
    if isinstance(value, dict):
        for key, child in value.items():
            yield from nodes(child, path + (key,))
    elif isinstance(value, list):
        for index, child in enumerate(value):
            yield from nodes(child, path + (index,))


def get(root, path):
    for part in path:
        root = root[part]
    return root


def set_at(root, path, value):
    if not path:
        return value
    get(root, path[:-1])[path[-1]] = value
    return root


def pointer(path):
    return "/" + "/".join(str(part).replace("~", "~0").replace("/", "~1") for part in path)


def flip_type(rng, root, path, value):
    choices = [v for v in OTHER_VALUES if type(v) is not type(value)]
    new = rng.choice(choices)
    return set_at(root, path, new), f"{pointer(path)} = {json.dumps(new)}"


def delete_key(rng, root, path, value):
    containers = [(p, v) for p, v in nodes(root) if isinstance(v, (dict, list)) and v]
    p, container = rng.choice(containers)
    if isinstance(container, dict):
        key = rng.choice(list(container))
        del container[key]
        return root, f"deleted {pointer(p + (key,))}"
    index = rng.randrange(len(container))
    del container[index]
    return root, f"deleted {pointer(p + (index,))}"


def huge_number(rng, root, path, value):
    new = rng.choice([2**31, 2**31 - 1, -(2**31) - 1, 2**53 + 1, 2**63, 2**64, 10**30, 1e308, -1e308, 1e-320,
                      -0.0, 123456789012])
    return set_at(root, path, new), f"{pointer(path)} = {json.dumps(new)}"


def wrong_text(rng, root, path, value):
    strings = [(p, v) for p, v in nodes(root) if isinstance(v, str)]
    if strings:
        path, value = rng.choice(strings)
    new = rng.choice(["Bogus", "", "../../../etc/passwd", "/tmp/x", "\u00e9\u0000x", "x" * 5000, "99999",
                      "-1", "none", "Level-0", "scenes/Hotel-1", value + value])
    return set_at(root, path, new), f"{pointer(path)} = {json.dumps(new)[:60]}"


def duplicate(rng, root, path, value):
    lists = [(p, v) for p, v in nodes(root) if isinstance(v, list) and v]
    if not lists:
        return flip_type(rng, root, path, value)
    p, container = rng.choice(lists)
    index = rng.randrange(len(container))
    container.insert(index, json.loads(json.dumps(container[index])))
    return root, f"duplicated {pointer(p + (index,))}"


def empty(rng, root, path, value):
    new = rng.choice([[], {}, None])
    return set_at(root, path, new), f"{pointer(path)} = {json.dumps(new)}"


def nest(rng, root, path, value):
    depth = rng.choice([300, 600, 5000, DEEP])
    opener, closer = rng.choice([("[", "]"), ('{"a":', "}")])
    return None, (f"{pointer(path)} nested {depth} deep", (path, opener * depth + "1" + closer * depth))


MUTATIONS = [flip_type, flip_type, flip_type, delete_key, huge_number, wrong_text, duplicate, empty, nest]


def mutate(rng, file):
    """Changes file in place; answers what was done."""
    text = file.read_text(encoding="utf-8")
    if rng.random() < 0.08:
        cut = rng.randrange(len(text)) if text else 0
        file.write_text(text[:cut], encoding="utf-8")
        return f"cut off after {cut} of {len(text)} characters"
    try:
        root = json.loads(text)
    except ValueError:
        return "left as it was (not JSON)"
    path, value = rng.choice(list(nodes(root)))
    mutation = rng.choice(MUTATIONS)
    result, note = mutation(rng, root, path, value)
    if mutation is nest:
        note, (where, raw) = note
        marker = "\u0001NEST\u0001"
        root = set_at(root, where, marker)
        file.write_text(json.dumps(root, indent=1).replace(json.dumps(marker), raw), encoding="utf-8")
        return note
    file.write_text(json.dumps(result, indent=1), encoding="utf-8")
    return note


# ---- the programs ------------------------------------------------------------------------

def programs(build, data, save, hotel, scene, level):
    return [
        ("content check", [build / "bellhop_content", "--data", data, "check"]),
        ("screenshot", [build / "bellhop", "--headless", "--screenshot", save / "shot.png", "--frames", "60",
                        "--scene", scene, "--data", data, "--save", save / "game"]),
        ("autoplay", [build / "bellhop-autoplay", "--hotel", hotel, "--level", str(level), "--data", data]),
    ]


FRAME = re.compile(r"^\s*#\d+ 0x[0-9a-f]+ in (.+?) (/\S+?):(\d+)", re.M)
SANITIZER = re.compile(r"(ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|SUMMARY: UndefinedBehavior)")
UNCAUGHT = re.compile(r"terminate called after throwing an instance of '([^']+)'(?:\s*what\(\):\s*(.*))?")
GDB_FRAME = re.compile(r"^#\d+\s+(?:0x[0-9a-f]+ in )?(.+?) \(.*\) at (/\S+?):(\d+)$", re.M)


def own_frame(frames):
    for function, file, line in frames:
        if "/src/" in file or "/tools/" in file:
            relative = file.split("/src/", 1)[-1] if "/src/" in file else file.split("/tools/", 1)[-1]
            name = function.replace("(anonymous namespace)", "{anonymous}").split("(")[0]
            return f"{name} ({relative}:{line})"
    return None


def debugger_frame(command, env):
    """The innermost frame in the game's code of a crash re-run under gdb (plain builds print no stack)."""
    if shutil.which("gdb") is None:
        return None
    output, _, _ = run(["gdb", "-q", "-batch", "-ex", "run", "-ex", "bt 60", "--args", *command], env)
    return own_frame(GDB_FRAME.findall(output))


def crash_site(output, returncode, timed_out, command, env):
    """A name for the place the run crashed, or None when it did not."""
    if timed_out:
        return "hang (no end within the time limit)"
    sanitizer = SANITIZER.search(output)
    crashed = returncode < 0 or returncode >= 128 or sanitizer is not None
    if not crashed:
        return None
    kind = sanitizer.group(1) if sanitizer else "crash"
    frame = own_frame(FRAME.findall(output))
    if frame is None and sanitizer is None:
        frame = debugger_frame(command, env)
    uncaught = UNCAUGHT.search(output)
    if uncaught:
        kind = "uncaught " + uncaught.group(1).split("::")[-1]
        if frame is None:
            what = re.sub(r"\d+", "N", (uncaught.group(2) or "").strip())
            return f"{kind}: {what}"
    elif returncode < 0 and not sanitizer:
        kind = signal.Signals(-returncode).name
    if frame is not None:
        return f"{kind} in {frame}"
    if uncaught:
        what = re.sub(r"\d+", "N", (uncaught.group(2) or "").strip())
        return f"uncaught {uncaught.group(1)}: {what}"
    if sanitizer:
        return f"{sanitizer.group(1)} (no frame in the game's code)"
    signame = signal.Signals(-returncode).name if returncode < 0 else f"exit {returncode}"
    return f"{signame} (no stack)"


def run(command, env):
    try:
        done = subprocess.run([str(part) for part in command], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=TIMEOUT, env=env)
        return done.stdout.decode("utf-8", "replace"), done.returncode, False
    except subprocess.TimeoutExpired as expired:
        return (expired.stdout or b"").decode("utf-8", "replace"), -9, True


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("-n", "--iterations", type=int, default=20)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--build", type=Path, default=SOURCE / "build")
    parser.add_argument("--data", type=Path, default=SOURCE / "data")
    parser.add_argument("--keep", type=Path, default=None, help="folder for the first mutated file of each site")
    parser.add_argument("--only", default=None, help="mutate only files whose path contains this text")
    args = parser.parse_args()

    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    build = args.build.resolve()
    for program in ("bellhop", "bellhop_content", "bellhop-autoplay"):
        if not (build / program).exists():
            sys.exit(f"mutate_data: {build / program} is missing; build first")
    files = sorted(p.relative_to(args.data) for p in args.data.rglob("*.json"))
    if args.only:
        files = [f for f in files if args.only in str(f)]
    hotels = sorted(p.name for p in args.data.iterdir() if (p / "Data" / f"{p.name}-DataConfig.json").exists())
    scenes = sorted(p.stem for p in (args.data / "scenes").glob("*.json"))

    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0:handle_abort=1:allocator_may_return_null=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    env["SDL_VIDEODRIVER"] = "dummy"
    env["SDL_AUDIODRIVER"] = "dummy"

    sites = {}
    print(f"mutate_data: seed {seed}, {args.iterations} iterations over {len(files)} files", flush=True)
    with tempfile.TemporaryDirectory(prefix="bellhop-mutate-") as temp:
        temp = Path(temp)
        data = temp / "data"
        shutil.copytree(args.data, data)
        for iteration in range(args.iterations):
            relative = rng.choice(files)
            file = data / relative
            original = file.read_bytes()
            note = mutate(rng, file)
            hotel = next((h for h in hotels if str(relative).startswith(h + "/")), rng.choice(hotels))
            match = re.search(r"Level-(\d+)", str(relative))
            level = int(match.group(1)) if match else 1
            scene = hotel if hotel in scenes and rng.random() < 0.7 else rng.choice(scenes)
            save = temp / f"save-{iteration}"
            save.mkdir()
            for name, command in programs(build, data, save, hotel, scene, level):
                output, returncode, timed_out = run(command, env)
                if timed_out:  # a busy machine can stall a run: a real hang hangs again
                    output, returncode, timed_out = run(command, env)
                site = crash_site(output, returncode, timed_out, command, env)
                if site is None:
                    continue
                case = f"{relative}: {note} -> {name}"
                first = site not in sites
                sites.setdefault(site, []).append(case)
                if first:
                    print(f"[{iteration}] NEW {site}\n    {case}", flush=True)
                    if args.keep:
                        args.keep.mkdir(parents=True, exist_ok=True)
                        stem = f"site{len(sites)}-{relative.name}"
                        shutil.copy(file, args.keep / stem)
                        (args.keep / (stem + ".txt")).write_text(f"{case}\n{site}\n\n{output[-6000:]}")
            shutil.rmtree(save, ignore_errors=True)
            file.write_bytes(original)
            if (iteration + 1) % 50 == 0:
                print(f"mutate_data: {iteration + 1} done, {len(sites)} crash site(s)", flush=True)

    print(f"mutate_data: seed {seed}: {args.iterations} mutations, {sum(len(c) for c in sites.values())} crashing "
          f"run(s) at {len(sites)} distinct site(s)")
    for site, cases in sorted(sites.items(), key=lambda item: -len(item[1])):
        print(f"  {len(cases):4d}  {site}")
        for case in cases[:3]:
            print(f"        e.g. {case}")
    return 1 if sites else 0


if __name__ == "__main__":
    sys.exit(main())
