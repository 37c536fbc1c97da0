#!/usr/bin/env python3
"""Remakes cmake/start_functions.txt, the functions that a start runs until the board, which the linker lays out
together (cmake/Compiler.cmake says why).

Plays the whole-game bench's sweep for a profile that has played, then the bench's windowed start from it to the board
under callgrind, which names every function that ran. Then, where perf may count page faults, it relinks and starts
again a few times, adding each function whose code still had to be fetched from outside the listed ones: a start
takes other paths from run to run (the backend's answers come at other moments). Names already listed are kept, so
that paths seen once stay together; names that the code no longer defines are dropped. Needs a display, valgrind, and perf for the second part.

    tools/start_functions.py [--rounds N]
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LIST = os.path.join(ROOT, "cmake", "start_functions.txt")
BUILD = os.path.join(ROOT, "build", "release")
BENCH = os.path.join(BUILD, "benchmarks", "whole_game_bench")
BACKEND = os.path.join(BUILD, "bin", "pelm-local")


def build():
    # The programs are linked again whenever the list changed.
    subprocess.run([os.path.join(ROOT, "run"), "build", "whole_game_bench", "pelm-local"], check=True)


def start_to_board(profile, work, wrapper):
    """The bench's windowed start from a copy of the profile, run under `wrapper`, ended once it shows the board."""
    start = os.path.join(work, "start")
    shutil.rmtree(start, ignore_errors=True)
    shutil.copytree(profile, start)
    backend_folder = os.path.join(start, "backend")
    port = os.path.join(backend_folder, "port")
    if os.path.exists(port):
        os.remove(port)
    backend = subprocess.Popen([BACKEND, "--data", backend_folder, "serve"], stdout=subprocess.DEVNULL)
    try:
        while not os.path.exists(port):
            time.sleep(0.05)
        game = subprocess.Popen(wrapper + [BENCH, "--window", os.path.join(start, "device"), backend_folder],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        for line in game.stdout:
            if line.startswith("board "):
                break
        # The game ends as it does when its window is closed; a wrapper then writes what it saw.
        children = subprocess.run(["pgrep", "-P", str(game.pid)], capture_output=True, text=True).stdout.split()
        for pid in children or [str(game.pid)]:
            os.kill(int(pid), signal.SIGINT)
        game.communicate()
    finally:
        backend.terminate()
        backend.wait()


def ran_under_callgrind(profile, work):
    out = os.path.join(work, "callgrind.out")
    start_to_board(profile, work, ["valgrind", "--tool=callgrind", "--demangle=no", "--dump-instr=no",
                                   f"--callgrind-out-file={out}"])
    # Files and functions are named once, then by number; "'2" marks a recursion's deeper level.
    objects, functions, ran, current = {}, {}, set(), None
    entry = re.compile(r"^(c?)(ob|fn)=\((\d+)\)(?: (.*))?$")
    with open(out, errors="replace") as lines:
        for line in lines:
            found = entry.match(line.rstrip("\n"))
            if not found:
                continue
            called, kind, number, name = found.groups()
            names = objects if kind == "ob" else functions
            if name:
                names[number] = name
            if kind == "ob" and not called:
                current = objects.get(number)
            elif kind == "fn" and not called and current == BENCH:
                ran.add(re.sub(r"'\d+$", "", functions[number]))
    return ran


def fetched_elsewhere(profile, work, listed):
    data = os.path.join(work, "faults.data")
    start_to_board(profile, work, ["perf", "record", "-q", "-e", "page-faults", "-c", "1", "-d", "-o", data, "--"])
    script = subprocess.run(["perf", "script", "-i", data, "-F", "addr,ip,sym,dso", "--no-demangle"],
                            capture_output=True, text=True, check=True).stdout
    # A fault whose address is the instruction's own is the fetch of code that was not in memory.
    fault = re.compile(r"\s*([0-9a-f]+) .*? \(.*?\)\s+([0-9a-f]+) (\S+) \((.*?)\)\s*$")
    found = set()
    for line in script.splitlines():
        match = fault.match(line)
        if match and match[1] == match[2] and match[4] == BENCH and match[3] not in listed:
            found.add(match[3])
    return found


def defined_functions():
    symbols = subprocess.run(["nm", "--defined-only", BENCH], capture_output=True, text=True, check=True).stdout
    return {fields[2] for fields in map(str.split, symbols.splitlines()) if len(fields) == 3 and fields[1] in "tTwW"}


def save(names):
    with open(LIST, "w") as out:
        out.write("".join(name + "\n" for name in sorted(names)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=3, help="starts counted for page faults after callgrind's")
    rounds = parser.parse_args().rounds
    for tool in ["valgrind"] + (["perf"] if rounds else []):
        if not shutil.which(tool):
            sys.exit(f"start_functions: needs {tool}")
    listed = set(open(LIST).read().split()) if os.path.exists(LIST) else set()
    with tempfile.TemporaryDirectory() as work:
        build()
        listed &= defined_functions()
        profile = os.path.join(work, "profile")
        subprocess.run([BENCH, "--sweep", profile], stdout=subprocess.DEVNULL, check=True)
        listed |= ran_under_callgrind(profile, work) & defined_functions()
        save(listed)
        for _ in range(rounds):
            build()
            added = fetched_elsewhere(profile, work, listed)
            print(f"start_functions: {len(added)} more functions")
            listed |= added
            save(listed)
    print(f"start_functions: {len(listed)} functions in {os.path.relpath(LIST, ROOT)}")


if __name__ == "__main__":
    main()
