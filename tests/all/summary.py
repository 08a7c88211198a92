#!/usr/bin/env python3
"""The run's summary from CTest's list of tests (ctest --show-only=json-v1)
and its JUnit reports, in two counts: the CTest tests, each a test case of
the JUnit reports (the set-up fixtures among them), and the checks.

What a test counts as checks: a Wine suite its cases and a fuzz test its
target, by its last line "N passed, N failed"; the virtual card's, platform
and release checks their checks, by their lines "ok   NAME" and "FAIL NAME";
any other test one (a native test, a static analysis batch, the format and
the shellcheck check). A failing test with no failed case of its own counts
one failure more. The set-up fixtures (label setup) count as checks only
when they fail, and so does each step given with --broken that kept checks
from running (a failed build).

Prints a line per label with both counts, then the tests', then the
checks' as the last line "N passed, N failed"; exits 1 when anything failed
or nothing passed.

    tests/all/summary.py TESTS.json JUNIT.xml... [--broken WHAT]...
"""
import argparse
import json
import re
import sys
import xml.etree.ElementTree as ElementTree

# The labels of the tests that report their own cases.
SELF_COUNTING = {"wine", "vcard", "platform", "release", "fuzz"}
COUNTS = re.compile(r"^(\d+) passed, (\d+) failed$", re.M)
CHECK = re.compile(r"^(ok|FAIL) ", re.M)


def labels_of(tests_json):
    labels = {}
    for test in json.load(open(tests_json))["tests"]:
        for prop in test.get("properties", []):
            if prop["name"] == "LABELS":
                labels[test["name"]] = prop["value"]
    return labels


def counted(output, passed, self_counting):
    """(passed, failed) of one test from its output and its outcome."""
    found = COUNTS.findall(output) if self_counting else []
    checks = CHECK.findall(output) if self_counting else []
    if found:
        ok, failed = map(int, found[-1])
    else:
        ok, failed = checks.count("ok"), checks.count("FAIL")
        if not checks:
            ok = 1 if passed else 0
    if not passed and failed == 0:
        failed = 1
    return ok, failed


def cases(junits):
    for junit in junits:
        yield from ElementTree.parse(junit).getroot().iter("testcase")


def main(tests_json, junits, broken):
    labels = labels_of(tests_json)
    # label: [tests passed, tests failed, checks passed, checks failed]
    by_label = {}
    for what in broken:
        print("failed: %s" % what)
        by_label.setdefault("setup", [0, 0, 0, 0])[3] += 1
    for case in cases(junits):
        name = case.get("name")
        passed = case.get("status") == "run" and case.find("failure") is None
        output = case.findtext("system-out") or ""
        label = (labels.get(name) or ["other"])[0]
        ok, failed = counted(output, passed, label in SELF_COUNTING)
        if label == "setup":
            ok = 0
        total = by_label.setdefault(label, [0, 0, 0, 0])
        total[0 if passed else 1] += 1
        total[2] += ok
        total[3] += failed
        if failed:
            print("failed: %s (%d)" % (name, failed))
    for label, (tests_ok, tests_failed, ok, failed) in by_label.items():
        print("%-12s %4d tests: %4d checks passed, %d failed" % (label, tests_ok + tests_failed, ok, failed))
    sums = [sum(t[i] for t in by_label.values()) for i in range(4)]
    print("%d CTest tests (the JUnit reports' test cases): %d passed, %d failed" % (sums[0] + sums[1], sums[0], sums[1]))
    print("%d passed, %d failed" % (sums[2], sums[3]))
    return 0 if sums[3] == 0 and sums[2] > 0 else 1


if __name__ == "__main__":
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("tests_json")
    parser.add_argument("junits", nargs="*")
    parser.add_argument("--broken", action="append", default=[])
    args = parser.parse_args()
    sys.exit(main(args.tests_json, args.junits, args.broken))
