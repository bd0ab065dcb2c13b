"""Where a window of the editor is on a screenshot: the top-left corner of its controls.

Usage: findwindow.py SHOT.ppm WIDTH
Both windows have a black ground whose top rows hold no control, so a window is the first
run of black pixels WIDTH wide (give or take 3) that stays black for 4 rows. Above it may
lie the window's own title bar, a band of one other colour at its left edge.
Prints "X Y BAR", BAR the height of that band (0 for none), or nothing with exit code 1.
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


def bar_height(rows, x, y):
    """How many rows above row y have the colour of the row right above it, at pixel x."""
    if y == 0:
        return 0
    colour = rows[y - 1][3 * x:3 * x + 3]
    if colour == BLACK:
        return 0
    top = y - 1
    while top > 0 and rows[top - 1][3 * x:3 * x + 3] == colour:
        top -= 1
    return y - top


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
                return x, y, bar_height(rows, x + 2, y)
            x += length
    return None


if __name__ == "__main__":
    found = find(sys.argv[1], int(sys.argv[2]))
    if not found:
        sys.exit(1)
    print(*found)
