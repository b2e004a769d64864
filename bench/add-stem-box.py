#!/usr/bin/env python3
# add-stem-box.py IN OUT JSON: copies the MP4 file IN to OUT with a stem box holding JSON under
# moov/udta. The movie box must be the file's last box (as ffmpeg writes it), so that no chunk
# offset moves.
import struct
import sys


def boxes(data, start, end):
    while start + 8 <= end:
        size, kind = struct.unpack(">I4s", data[start:start + 8])
        if size < 8:
            return
        yield start, size, kind
        start += size


data = bytearray(open(sys.argv[1], "rb").read())
json = sys.argv[3].encode()
stem = struct.pack(">I", 8 + len(json)) + b"stem" + json
moov = next((at, size) for at, size, kind in boxes(data, 0, len(data)) if kind == b"moov")
if moov[0] + moov[1] != len(data):
    sys.exit("the movie box is not the last box")
udta = next(((at, size) for at, size, kind in boxes(data, moov[0] + 8, len(data)) if kind == b"udta"), None)
if udta:
    data[udta[0] + udta[1]:udta[0] + udta[1]] = stem
    data[udta[0]:udta[0] + 4] = struct.pack(">I", udta[1] + len(stem))
    grown = len(stem)
else:
    data += struct.pack(">I", 8 + len(stem)) + b"udta" + stem
    grown = 8 + len(stem)
data[moov[0]:moov[0] + 4] = struct.pack(">I", moov[1] + grown)
open(sys.argv[2], "wb").write(data)
