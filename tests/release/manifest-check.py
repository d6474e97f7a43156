#!/usr/bin/env python3
"""Checks the application manifest a Windows program carries:

    manifest-check.py EXE [SAVE]

The manifest is the resource of type 24 (RT_MANIFEST) with id 1, which the loader reads when
the program starts. It must declare the program DPI-aware (<dpiAware>true</dpiAware> in the
WindowsSettings namespace of 2005, which Vista and later read and XP ignores) and ask for no
other assembly (a dependency on the common controls 6 would change the windows' look). SAVE,
if given, receives the manifest's bytes. Prints one line on success; exit status 1, saying
why, otherwise.
"""
import struct
import sys
import xml.etree.ElementTree as ET

RT_MANIFEST = 24
ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"


class Refused(Exception):
    pass


def resources(image):
    """{(type, id): bytes} of the resource tree's first language of each entry, for numeric
    types and ids."""
    if image[:2] != b"MZ":
        raise Refused("not an MZ file")
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[pe:pe + 4] != b"PE\0\0":
        raise Refused("no PE header")
    sections, optional_size = struct.unpack_from("<2xH12xH", image, pe + 4)
    optional = pe + 24
    magic = struct.unpack_from("<H", image, optional)[0]
    directories = optional + {0x10B: 96, 0x20B: 112}.get(magic, -1)
    if directories < optional:
        raise Refused(f"unknown optional header 0x{magic:x}")
    root_rva, root_size = struct.unpack_from("<II", image, directories + 2 * 8)
    if not root_rva:
        return {}
    table = optional + optional_size
    spans = []
    for n in range(sections):
        size, rva, raw_size, raw = struct.unpack_from("<8xIIII", image, table + 40 * n)
        spans.append((rva, max(size, raw_size), raw))

    def offset(rva):
        for start, size, raw in spans:
            if start <= rva < start + size:
                return raw + rva - start
        raise Refused(f"RVA 0x{rva:x} lies in no section")

    root = offset(root_rva)

    def entries(at):
        named, numbered = struct.unpack_from("<12xHH", image, at)
        for n in range(named + numbered):
            name, target = struct.unpack_from("<II", image, at + 16 + 8 * n)
            yield (None if name & 0x80000000 else name), target

    def first_leaf(target):
        while target & 0x80000000:
            target = next(entries(root + (target & 0x7FFFFFFF)))[1]
        data_rva, size = struct.unpack_from("<II", image, root + target)
        start = offset(data_rva)
        return image[start:start + size]

    found = {}
    for kind, kind_target in entries(root):
        if kind is None or not kind_target & 0x80000000:
            continue
        for ident, target in entries(root + (kind_target & 0x7FFFFFFF)):
            if ident is not None:
                found[(kind, ident)] = first_leaf(target)
    return found


def check(data):
    manifests = {key for key in data if key[0] == RT_MANIFEST}
    if manifests != {(RT_MANIFEST, 1)}:
        raise Refused(f"manifest resources {sorted(i for _, i in manifests)}, expected exactly id 1")
    text = data[(RT_MANIFEST, 1)]
    try:
        assembly = ET.fromstring(text)
    except ET.ParseError as error:
        raise Refused(f"the manifest is no well-formed XML ({error})")
    if assembly.tag != f"{{{ASM_V1}}}assembly":
        raise Refused(f"the manifest's root is {assembly.tag}, not an asm.v1 assembly")
    aware = [e for e in assembly.iter() if e.tag == f"{{{SETTINGS_2005}}}dpiAware"]
    if [(e.text or "").strip().lower() for e in aware] != ["true"]:
        raise Refused(f"no single <dpiAware>true</dpiAware> in {SETTINGS_2005} "
                      f"(found {[e.text for e in aware]})")
    others = [e.tag for e in assembly.iter() if e.tag.endswith("}dependency") or e.tag == "dependency"]
    if others:
        raise Refused(f"the manifest asks for other assemblies: {others}")
    return text


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    exe = sys.argv[1]
    try:
        with open(exe, "rb") as f:
            text = check(resources(f.read()))
    except (Refused, struct.error, StopIteration) as why:
        print(f"FAIL: {exe}: {why or 'a damaged resource tree'}", file=sys.stderr)
        return 1
    if len(sys.argv) == 3:
        with open(sys.argv[2], "wb") as f:
            f.write(text)
    print(f"manifest: type 24 id 1, {len(text)} bytes, DPI-aware, no dependency")
    return 0


if __name__ == "__main__":
    sys.exit(main())
