"""Where a window of the editor is on a screenshot: the top-left corner of its client area.

Usage: findwindow.py SHOT.ppm WIDTH
Both windows have a black client area whose top rows hold no control, so a window is
the first run of black pixels WIDTH wide (give or take 3) that stays black for 4 rows.
Prints "X Y", or nothing with exit code 1.
"""
import sys

BLACK = b"\0\0\0"


def read_ppm(path):
    data = open(path, "rb").read()
    magic, size, depth, pixels = data.split(b"\n", 3)
    if magic != b"P6" or depth != b"255":
        sys.exit("findwindow: not an 8-bit PPM: " + path)
    width, height = map(int, size.split())
    return width, height, pixels


def black_run(row, x, width):
    """The length of the black run that starts at pixel x."""
    end = x
    while end < width and row[3 * end:3 * end + 3] == BLACK:
        end += 1
    return end - x


def find(path, wanted):
    width, height, pixels = read_ppm(path)
    rows = [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)]
    for y in range(height - 4):
        row = rows[y]
        x = 0
        while x < width:
            if row[3 * x:3 * x + 3] != BLACK:
                x += 1
                continue
            length = black_run(row, x, width)
            if abs(length - wanted) <= 3 and all(black_run(rows[y + k], x, width) >= length for k in range(1, 4)):
                return x, y
            x += length
    return None


if __name__ == "__main__":
    found = find(sys.argv[1], int(sys.argv[2]))
    if not found:
        sys.exit(1)
    print(*found)
