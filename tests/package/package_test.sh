#!/usr/bin/env bash
# Makes the Debian package from this build, unpacks it into a temporary root and starts
# the unpacked program as an installed one would start, with a home folder of its own.
# Usage: package_test.sh BUILD_DIR APP_DIR
set -euo pipefail
build=$(realpath "$1")
appdir=$(realpath "$2")
app_id=org.orvella.Orvella

if ! command -v dpkg-deb >/dev/null; then
  echo "dpkg-deb is not installed: no Debian package can be made here."
  exit 77
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  echo "FAIL: cpack could not make the package"
  exit 1
fi
debs=("$tmp"/out/orvella_*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
  echo "FAIL: expected one orvella_*.deb, found: ${debs[*]}"
  exit 1
fi
deb=${debs[0]}
root=$tmp/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$tmp/control"

# --- What the package holds and declares.

# Upgrade and removal must never reach into a home folder: no maintainer scripts at all,
# and nothing installed outside /usr.
for script in preinst postinst prerm postrm config; do
  [[ -e $tmp/control/$script ]] && fail "the package has a $script script"
done
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[[ -z $outside ]] || fail "files outside /usr: $outside"

depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6gui6 libqt6svg6 libqt6printsupport6 libcups2 libqrencode4 libgmime-3.0-0 \
  fonts-liberation2; do
  [[ ",$depends," =~ [,\ ]$dep[\ ,\(] ]] || fail "Depends lacks $dep: $depends"
done

[[ -x $root/usr/bin/orvella ]] || fail "no program in /usr/bin"
share=$root/usr/share/orvella
for f in 581204.ldr 581204.ppr 581204.C01 581204.ew 581204.ea 581204.pmf cards.dat qdx.cfg; do
  [[ -f $share/$f ]] || fail "installation file $f is not in /usr/share/orvella"
done
# Every installation file the build makes is shipped; what a run of the build tree
# leaves there (settings, event folders, temporary and damaged files) is not.
for f in "$appdir"/*; do
  name=$(basename "$f")
  [[ -f $f && $name != orvella && $name != "~"* && $name != *.damaged ]] || continue
  [[ -f $share/$name ]] || fail "$name is in the build's application folder but not shipped"
done
for d in data custom artwork database datalogs BACKUP; do
  [[ ! -e $share/$d ]] || fail "user folder $d is shipped in /usr/share/orvella"
done

desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app_id.desktop"
appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.log" 2>&1 ||
  {
    cat "$tmp/appstream.log"
    fail "appstreamcli rejects $app_id.metainfo.xml"
  }
grep -qx "Icon=$app_id" "$desktop" || fail "the menu entry does not name the icon $app_id"
grep -qx "Exec=orvella" "$desktop" || fail "the menu entry does not start /usr/bin/orvella"
for size in 16 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  if [[ ! -f $png ]]; then
    fail "no ${size}px icon"
  elif ! file "$png" | grep -q "PNG image data, $size x $size"; then
    fail "the ${size}px icon is $(file -b "$png")"
  fi
done
[[ -f $root/usr/share/icons/hicolor/scalable/apps/$app_id.svg ]] || fail "no scalable icon"
version=$(dpkg-deb -f "$deb" Version)
grep -q "<release version=\"$version\"" "$metainfo" ||
  fail "the software-centre description has no release entry for version $version"

# --- The unpacked program, started as a user who never ran it.

snapshot() { (cd "$share" && find . -type f -exec md5sum {} + | sort); }
before=$(snapshot)
start() { # HOME [XDG_DATA_HOME]
  local home=$1 data=${2:-}
  mkdir -p "$home" "$tmp/runtime"
  chmod 700 "$tmp/runtime"
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" XDG_RUNTIME_DIR="$tmp/runtime" \
    ${data:+XDG_DATA_HOME="$data"} QT_QPA_PLATFORM=offscreen \
    timeout 60 "$root/usr/bin/orvella" --check-start >"$tmp/out.txt" 2>"$tmp/err.txt"
}

home=$tmp/home
user=$home/.local/share/orvella
if start "$home"; then
  grep -qx "installation files: $(realpath "$share")" "$tmp/out.txt" ||
    fail "installation files not taken from the unpacked share folder: $(cat "$tmp/out.txt")"
  grep -qx "user files: $user" "$tmp/out.txt" ||
    fail "user files not in ~/.local/share/orvella: $(cat "$tmp/out.txt")"
else
  fail "the first start failed: $(cat "$tmp/out.txt" "$tmp/err.txt")"
fi
for d in data custom datalogs BACKUP; do
  [[ -d $user/$d ]] || fail "the first start made no $d folder in $user"
done
[[ -f $user/qdx.cfg ]] || fail "the first start kept no settings in $user"
ls "$user"/data/E??.??? >/dev/null 2>&1 || fail "the first start saved no event in $user/data"
for f in 581204.ldr 581204.ppr 581204.pmf cards.dat; do
  [[ ! -e $user/$f ]] || fail "installation file $f was copied into the user folder"
done
[[ $(snapshot) == "$before" ]] || fail "starting the program changed /usr/share/orvella"

# A second start, after the package files were laid down again as an upgrade does,
# finds the user's event as it was.
event=$(ls "$user"/data/E??.??? 2>/dev/null | head -n 1)
if [[ -n $event ]]; then
  saved=$(md5sum <"$event")
  dpkg-deb -x "$deb" "$root"
  start "$home" || fail "the second start failed: $(cat "$tmp/err.txt")"
  [[ $(md5sum <"$event") == "$saved" ]] || fail "the second start changed the saved event"
fi

# XDG_DATA_HOME moves the user folder; a lost installation file is reported, and the
# program neither starts nor makes do with a copy from anywhere else.
rm "$share/581204.ldr"
data_home=$tmp/elsewhere
if start "$tmp/home2" "$data_home"; then
  fail "started without its event-type list"
fi
grep -q "581204.LDR is missing" "$tmp/err.txt" ||
  fail "no re-install message for a lost event-type list: $(cat "$tmp/err.txt")"
grep -qx "user files: $data_home/orvella" "$tmp/out.txt" ||
  fail "XDG_DATA_HOME not followed: $(cat "$tmp/out.txt")"
[[ ! -e $data_home/orvella/581204.ldr ]] || fail "an event-type list appeared in the user folder"

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "package $(basename "$deb"): installed layout, menu entry, metadata and first start pass"
