#!/usr/bin/env python3
"""Resident size of the baked pictures' resource data in a running program.

Starts the program on Qt's offscreen platform, waits, then counts the pages of
the compiled-in baked pictures that are mapped in memory (/proc/PID/pagemap),
beside the process's whole resident size.
Usage: tools/picture_pages.py [seconds]   (default 2; VELTRANE_BUILD_DIR selects the build)
"""
import glob
import os
import struct
import subprocess
import sys
import time

os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
build = os.environ.get("VELTRANE_BUILD_DIR", "build")
seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 2.0


def symbols(path):
    """(address, size) of every resource data array in an object or program."""
    lines = subprocess.check_output(["nm", "-S", path], text=True).splitlines()
    return [(int(f[0], 16), int(f[1], 16)) for f in map(str.split, lines)
            if len(f) == 4 and f[3].endswith("qt_resource_data")]


# The baked pictures' array is the one of the same size as in their own object.
objects = glob.glob(build + "/**/qrc_baked_pictures.cpp.o", recursive=True)
size = symbols(objects[0])[0][1]
program = os.path.realpath(build + "/Veltrane")
address = [a for a, s in symbols(program) if s == size][0]

env = dict(os.environ, QT_QPA_PLATFORM="offscreen:configfile=" + os.getcwd() +
           "/tools/offscreen_full_hd.json")
process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
try:
    time.sleep(seconds)
    base = next(int(f[0].split("-")[0], 16)
                for f in map(str.split, open(f"/proc/{process.pid}/maps"))
                if len(f) >= 6 and f[5] == program and int(f[2], 16) == 0)
    page = os.sysconf("SC_PAGESIZE")
    first, last = (base + address) // page, (base + address + size - 1) // page
    with open(f"/proc/{process.pid}/pagemap", "rb") as pagemap:
        pagemap.seek(first * 8)
        entries = pagemap.read((last + 1 - first) * 8)
    present = sum(struct.unpack_from("<Q", entries, 8 * i)[0] >> 63
                  for i in range(last + 1 - first))
    rss = next(line.split()[1] for line in open(f"/proc/{process.pid}/status")
               if line.startswith("VmRSS"))
finally:
    process.terminate()
    process.wait()
print(f"baked pictures: {size} bytes; {present * page // 1024} of "
      f"{(last + 1 - first) * page // 1024} KiB resident after {seconds:g} s "
      f"(the whole process: {rss} KiB)")
