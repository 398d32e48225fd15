#!/usr/bin/env python3
"""Reruns, once, the failed tests whose only trouble was a crash of the leak checker itself.

Usage: rerun_tool_crashes.py BUILD_DIR CTEST_OUTPUT
The leak checker now and then crashes at exit on a bogus thread-local range of the GL driver's
threads; whether it does depends on the process's memory layout (a longer command line can make
it happen every time), not on the test. Such a test is run again with the address checks but
without the leak check, which could not run anyway. Exits 0 only when every failed test of
CTEST_OUTPUT crashed the checker and passes when run again; any other failure (a failed check, a
leak, a crash of the test) fails as it stands.
"""
import os
import re
import subprocess
import sys

TOOL_CRASH = "LeakSanitizer has encountered a fatal error"


def failed_tests(lines):
    failed, inside = [], False
    for line in lines:
        if line.startswith("The following tests FAILED:"):
            inside = True
            continue
        if inside:
            # A parameterised test's name is followed by its parameter ("  # GetParam() = ...").
            m = re.match(r"\s+\d+ - (\S+)\s", line)
            if not m:
                break
            failed.append(m.group(1))
    return failed


def outputs(lines):
    """Maps each test name to the output ctest printed after its result line."""
    result, current = {}, None
    head = re.compile(r"^\s*\d+/\d+ Test +#\d+: (\S+) ")
    for line in lines:
        m = head.match(line)
        if m:
            current = m.group(1)
            result[current] = []
        elif line.lstrip().startswith("Start ") or line.startswith("The following tests"):
            current = None
        elif current:
            result[current].append(line)
    return result


def main():
    build, log = sys.argv[1], sys.argv[2]
    with open(log, encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    failed = failed_tests(lines)
    if not failed:
        print("rerun: no failed tests listed; the run failed for another reason")
        return 1
    printed = outputs(lines)
    others = [t for t in failed if not any(TOOL_CRASH in l for l in printed.get(t, []))]
    if others:
        print("rerun: failures that are not a crash of the leak checker: " + ", ".join(others))
        return 1
    print("rerun: the leak checker crashed in " + ", ".join(failed) + "; running them once more without it")
    # ctest's names of parameterised tests go on with their parameter after a space.
    pattern = "^(" + "|".join(re.escape(t) for t in failed) + ")( |$)"
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = ":".join(
        [o for o in env.get("ASAN_OPTIONS", "").split(":") if o and not o.startswith("detect_leaks=")]
        + ["detect_leaks=0"])
    return subprocess.call(["ctest", "--test-dir", build, "--output-on-failure", "-R", pattern], env=env)


if __name__ == "__main__":
    sys.exit(main())
