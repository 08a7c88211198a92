#!/usr/bin/env python3
"""scripts/static-analysis against planted findings. Over the files of
planted/ as a list of compile commands of their own, the tool must fail and
report each line marked "planted:" with the marked check (clang-tidy's
checks have a dash or a dot in their names, cppcheck's none); the batch of
all four does not compile as one (ClashFirst.cpp and ClashSecond.cpp), so
its files are checked one by one. Over Clean.cpp alone the tool must pass.

    tests/analysis/planted_test.py WORK_DIR clang-tidy|cppcheck

WORK_DIR lies in the checkout (CTest gives one in the build tree), so that
clang-tidy finds the checkout's .clang-tidy for the batches made there, as
it does for those of the whole run in build/static-analysis/.
"""
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.realpath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PLANTED = os.path.join(HERE, "planted")
MARK = re.compile(r"// planted: (.*)$")


def database(work, name, files):
    folder = os.path.join(work, name)
    os.makedirs(folder, exist_ok=True)
    entries = [{"directory": folder, "file": os.path.join(PLANTED, f),
                "arguments": ["clang++", "-std=c++20", "-c", os.path.join(PLANTED, f),
                              "-o", os.path.splitext(f)[0] + ".o"]} for f in files]
    path = os.path.join(folder, "compile_commands.json")
    json.dump(entries, open(path, "w"), indent=1)
    return path


def analysis(work, name, tool, files):
    run = subprocess.run([os.path.join(ROOT, "scripts", "static-analysis"), "--database",
                          database(work, name, files), "--out", os.path.join(work, name, "out"), tool],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return run.returncode, run.stdout


def planted(tool):
    """(file, line, check) of each finding planted for the tool."""
    found = []
    for name in sorted(os.listdir(PLANTED)):
        for number, line in enumerate(open(os.path.join(PLANTED, name)), 1):
            mark = MARK.search(line)
            for check in mark.group(1).split() if mark else []:
                if (tool == "clang-tidy") == bool(re.search(r"[-.]", check)):
                    found.append((name, number, check))
    return found


def main(work, tool):
    failures = []
    status, output = analysis(work, "planted", tool, sorted(os.listdir(PLANTED)))
    if status != 1:
        failures.append("over the planted files: exit status %d, not 1 (findings)" % status)
    expected = planted(tool)
    if not expected:
        failures.append("no finding is planted for %s" % tool)
    for name, line, check in expected:
        if not re.search(r"%s:%d:[0-9]+: .*\[%s[],]" % (re.escape(name), line, re.escape(check)), output):
            failures.append("not reported: %s:%d [%s]" % (name, line, check))
    status, clean_output = analysis(work, "clean", tool, ["Clean.cpp"])
    if status != 0:
        failures.append("over Clean.cpp alone: exit status %d, not 0:\n%s" % (status, clean_output))
    for failure in failures:
        print("FAIL " + failure)
    if failures:
        print("the run over the planted files said:\n" + output)
        return 1
    print("ok   %s reports the %d planted findings and passes a clean file" % (tool, len(expected)))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in ("clang-tidy", "cppcheck"):
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
