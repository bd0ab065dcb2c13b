#!/bin/sh
# Runs the README's wse-cli lines and checks that they print what the README says.
# The lines are those of the README's ```console blocks: a line "$ COMMAND" is run, all of
# them in order in one bash, as pasted into a terminal; the lines under it up to the next
# "$ " line are what it prints (standard output and error, tabs as a terminal shows them,
# blanks at line ends ignored). A line "..." stands for any number of lines, a line that
# ends in "..." for any line that begins with the text before it. Each command must exit
# with 0. They run in a fresh folder laid out as a clone after its release build.
# Usage: readmelines.sh README WSE_CLI DATA_FILE WORK_DIR
set -eu
readme=$1
cli=$2
data=$3
work=$4
clone=$work/clone
out=$work/out
rm -rf "$work"
mkdir -p "$clone/build/release/bin" "$clone/data" "$work/home" "$out"
cp "$cli" "$clone/build/release/bin/wse-cli"
cp "$data" "$clone/build/release/bin/dataWSE.ini"
cp "$data" "$clone/data/dataWSE.ini"

fail() {
    echo "readmelines: $*" >&2
    exit 1
}

# The README's transcript, each line after its line number and a tab, and its commands.
awk '/^```/ { on = !on && $0 == "```console"; next } on { print FNR "\t" $0 }' "$readme" > "$work/expected"
grep '^[0-9]*	\$ ' "$work/expected" > "$work/commands" || fail "$readme has no console block with a \$ line"

# One bash runs every command, each one's output kept in out/N and its exit code in out/N.rc.
awk -v out="$out" '{
        print "{ " substr($0, index($0, "\t") + 3)
        print "} > \"" out "/" NR "\" 2>&1 < /dev/null"
        print "echo $? > \"" out "/" NR ".rc\""
    }' "$work/commands" > "$work/run.sh"
(cd "$clone" && HOME=$work/home XDG_DATA_HOME=$work/home bash "$work/run.sh") || fail "the commands could not be run"

# What the commands printed, as the README shows it.
n=0
while IFS= read -r line; do
    n=$((n + 1))
    command=${line#*	}
    rc=$(cat "$out/$n.rc")
    [ "$rc" = 0 ] || fail "$readme:${line%%	*}: \"${command#\$ }\" exited with $rc:
$(cat "$out/$n")"
    printf '%s\n' "$command"
    expand "$out/$n"
done < "$work/commands" > "$work/actual"

# The two transcripts line by line; "..." is matched lazily and never past a command.
awk -F '\t' -v readme="$readme" '
    function trimmed(text) { sub(/[ \t]+$/, "", text); return text }
    function isCommand(text) { return substr(text, 1, 2) == "$ " }
    function matches(want, got) {
        if (want != "..." && want ~ /\.\.\.$/)
            return index(got, substr(want, 1, length(want) - 3)) == 1
        return want == got
    }
    function differ(w, printed) {
        printf "readmelines: %s:%d: after \"%s\" the README shows\n    %s\nwhere wse-cli printed\n    %s\n",
               readme, at[w], command, want[w], printed > "/dev/stderr"
        exit 1
    }
    NR == FNR { want[++wants] = trimmed(substr($0, index($0, "\t") + 1)); at[wants] = $1; next }
    { got[++gots] = trimmed($0) }
    END {
        g = 1
        for (w = 1; w <= wants; w++) {
            if (want[w] == "...") {
                while (g <= gots && !isCommand(got[g]) && !(w < wants && matches(want[w + 1], got[g])))
                    g++
                continue
            }
            if (isCommand(want[w]) && g <= gots && !isCommand(got[g]))
                differ(w - 1, got[g] " (more than the README shows)")
            if (g > gots || !matches(want[w], got[g]))
                differ(w, g > gots || isCommand(got[g]) ? "nothing more" : got[g])
            if (isCommand(want[w]))
                command = substr(want[w], 3)
            g++
        }
        if (g <= gots)
            differ(wants, got[g] " (more than the README shows)")
    }' "$work/expected" "$work/actual" || fail "what the README's lines print is in $work/actual"
echo "readmelines: the README's $n console lines print what it shows"
