#!/bin/sh
# An install into a prefix whose data folder is also the user's data folder (as
# cmake --install --prefix ~/.local is, with XDG_DATA_HOME unset) neither writes nor removes
# the user's files: seeded from the installed example, the game data edited and a set
# saved, a second install and the README's removal lines leave both files as they were.
# Usage: userfolder.sh BUILD_DIR WORK_DIR
set -eu
build=$1
work=$2
prefix=$work/prefix
export XDG_DATA_HOME="$prefix/share"
folder=$XDG_DATA_HOME/brannox-wse
rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "userfolder: $*" >&2
    exit 1
}
# A component install writes its own manifest, so that this test leaves the build's
# install_manifest.txt (of a user's install from this build) alone.
manifest=$build/install_manifest_Unspecified.txt
install() {
    cmake --install "$build" --prefix "$prefix" --component Unspecified > "$work/install.log" ||
        fail "cmake --install failed: $(cat "$work/install.log")"
}
unchanged() { # WHEN
    cmp -s "$work/dataWSE.ini" "$folder/dataWSE.ini" || fail "$1 changed the user's dataWSE.ini"
    cmp -s "$work/savedWS.ini" "$folder/savedWS.ini" || fail "$1 changed the user's savedWS.ini"
}

install
cli=$prefix/bin/wse-cli
[ -f "$prefix/share/brannox-wse/example/dataWSE.ini" ] || fail "the install holds no example data"
[ ! -e "$folder/dataWSE.ini" ] || fail "the install wrote dataWSE.ini into the user's data folder"
"$cli" sets > /dev/null
[ -f "$folder/dataWSE.ini" ] || fail "wse-cli did not seed the user's data folder"
"$cli" saved save Alpha 0 1,2,0,0,0,0,0,0 > /dev/null
sed -i 's/^0=Example Set A,/0=Edited Set A,/' "$folder/dataWSE.ini"
"$cli" sets | head -n 1 | grep -qx "$(printf '0\tEdited Set A')" || fail "the edit did not take"
cp "$folder/dataWSE.ini" "$folder/savedWS.ini" "$work/"

install
unchanged "a second install"
! grep -q "^$folder/[^/]*$" "$manifest" || fail "the manifest names a file of the user's data folder"

# The README's removal lines.
xargs -d '\n' rm -f < "$manifest"
rmdir "$prefix/share/brannox-wse/example" "$prefix/share/doc/brannox-wse"
unchanged "the removal"
while IFS= read -r file; do
    [ ! -e "$file" ] || fail "the removal left $file"
done < "$manifest"
echo "userfolder: a second install and the removal left the user's files as they were"
