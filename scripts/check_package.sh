#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh builds.
#
#   check_package.sh [DEB]                 control data, file list, and the programs run
#                                          from the package unpacked into a temporary folder
#   check_package.sh --chroot DIR [DEB]    also installs it with dpkg -i into the Debian
#                                          root DIR (root only; make one with
#                                          debootstrap --variant=minbase bookworm DIR) and
#                                          runs the installed programs there as a new user
#
# Exits 0 when every check passes, 1 on the first failure, 77 when there is no package.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")

fail() { echo "check_package: FAILED: $*" >&2; exit 1; }
ok() { echo "check_package: ok: $*"; }

# ---- the programs as installed: BINDIR holds zalvar and zalvar-calc -------------------
# Runs the command-line calculator on a main and a kindred case with an empty home
# folder, and starts the window on the offscreen platform.
check_installed() {
  local bin=$1 work
  work=$(mktemp -d)
  local before
  before=$(ls -A "$bin")
  for program in zalvar zalvar-calc; do
    [ -x "$bin/$program" ] || fail "$bin/$program is missing"
    if ldd "$bin/$program" | grep -q 'not found'; then
      ldd "$bin/$program" | grep 'not found' >&2
      fail "$program: libraries not found"
    fi
  done
  ok "both programs find their libraries"
  # zalvar-calc's PDF module, loaded only for --pdf, and zalvar-calc itself without Qt.
  local module
  module=$(find "$bin/../lib" -maxdepth 3 -path '*/zalvar/libzalvar_pdf.so' 2>/dev/null | head -n 1 || true)
  [ -n "$module" ] || fail "zalvar-calc's PDF module is missing below $bin/../lib"
  if ldd "$module" | grep -q 'not found'; then
    ldd "$module" | grep 'not found' >&2
    fail "the PDF module: libraries not found"
  fi
  if ldd "$bin/zalvar-calc" | grep -qi 'libQt'; then fail "zalvar-calc loads Qt at start"; fi
  ok "the PDF module finds its libraries; zalvar-calc starts without Qt"

  # A husband and two full sisters: increase from 6 to 7, the husband 3/7.
  local out
  out=$(HOME="$work/home" XDG_DATA_HOME= "$bin/zalvar-calc" --json --sex female husband=1 \
    full-sister=2 --save "$work/case.TRK")
  grep -q '"base":7' <<<"$out" || fail "zalvar-calc: base 7 expected: $out"
  grep -q '"person":"3/7"' <<<"$out" || fail "zalvar-calc: the husband's 3/7 expected"
  out=$(HOME="$work/home" "$bin/zalvar-calc" --json --open "$work/case.TRK")
  grep -q '"base":7' <<<"$out" || fail "zalvar-calc: the saved case does not read back"
  ok "zalvar-calc computes, saves and reopens a case"
  HOME="$work/home" "$bin/zalvar-calc" --pdf "$work/case.pdf" husband=1 >/dev/null ||
    fail "zalvar-calc --pdf"
  [ "$(head -c 4 "$work/case.pdf")" = "%PDF" ] || fail "zalvar-calc --pdf wrote no PDF"
  ok "zalvar-calc writes the printed report as PDF"

  # A kindred case needs the database, which goes below the user's data folder.
  out=$(HOME="$work/home" XDG_DATA_HOME= "$bin/zalvar-calc" --kindred --json --sex female \
    --husband "ابن بنت=1" "بنت بنت=1")
  grep -q '"kind":"kindred"' <<<"$out" || fail "zalvar-calc --kindred: $out"
  [ -f "$work/home/.local/share/zalvar/Data/sqlite" ] ||
    fail "the kindred database is not in ~/.local/share/zalvar"
  [ "$(ls -A "$bin")" = "$before" ] || fail "files were written into $bin"
  ok "zalvar-calc keeps its database in ~/.local/share/zalvar"

  # The window: alive after a few seconds on the offscreen platform (timeout ends it).
  local rc=0
  HOME="$work/home" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen \
    timeout 4 "$bin/zalvar" >"$work/zalvar.log" 2>&1 || rc=$?
  [ "$rc" = 124 ] || { cat "$work/zalvar.log" >&2; fail "zalvar ended with $rc at start"; }
  [ "$(ls -A "$bin")" = "$before" ] || fail "files were written into $bin"
  ok "zalvar starts on the offscreen platform"
  rm -rf "$work"
}

if [ "${1:-}" = "--installed" ]; then
  check_installed "$2"
  exit 0
fi

chroot_dir=""
if [ "${1:-}" = "--chroot" ]; then
  chroot_dir=$(realpath "$2")
  shift 2
fi
deb=${1:-}
if [ -z "$deb" ]; then
  deb=$(ls "$source_dir"/build-package/zalvar_*.deb 2>/dev/null | head -n 1 || true)
fi
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
  echo "check_package: no package; build one with scripts/package.sh" >&2
  exit 77
fi
deb=$(realpath "$deb")
echo "check_package: $deb"

# ---- control data ---------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zalvar ] || fail "package name $(field Package)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Section)" ] || fail "no section"
[ -n "$(field Description)" ] || fail "no description"
depends=$(field Depends)
for lib in libc6 libstdc++6 libsqlite3-0 libqt6core6 libqt6gui6 libqt6widgets6 \
  libqt6printsupport6 fonts-; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
ok "control data (Depends: $depends)"

# ---- file list ------------------------------------------------------------------------
list=$(dpkg-deb --fsys-tarfile "$deb" | tar -t)
for path in ./usr/bin/zalvar ./usr/bin/zalvar-calc \
  ./usr/share/applications/zalvar.desktop ./usr/share/mime/packages/zalvar.xml \
  ./usr/share/icons/hicolor/scalable/apps/zalvar.svg \
  ./usr/share/icons/hicolor/48x48/apps/zalvar.png \
  ./usr/share/icons/hicolor/256x256/apps/zalvar.png \
  ./usr/share/man/man1/zalvar.1.gz ./usr/share/man/man1/zalvar-calc.1.gz ./usr/share/zalvar/; do
  grep -qxF "$path" <<<"$list" || fail "the package lacks $path"
done
grep -qE '^\./usr/lib/([^/]+/)?zalvar/libzalvar_pdf\.so$' <<<"$list" ||
  fail "the package lacks zalvar-calc's PDF module"
outside=$(grep -v '^\./usr/' <<<"$list" | grep -vx '\./' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
# Every shipped text of the source tree is in the package.
for folder in RTF help; do
  [ -d "$source_dir/data/$folder" ] || continue
  while IFS= read -r -d '' file; do
    relative=${file#"$source_dir/data/$folder/"}
    grep -qxF "./usr/share/zalvar/$folder/$relative" <<<"$list" ||
      fail "the package lacks share/zalvar/$folder/$relative"
  done < <(find "$source_dir/data/$folder" -type f -print0)
done
ok "file list"

# ---- the unpacked package ---------------------------------------------------------------
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/zalvar.desktop" ||
    fail "desktop entry does not validate"
  ok "desktop entry validates"
fi
if command -v update-mime-database >/dev/null; then
  mkdir -p "$root/mime/packages"
  cp "$root/usr/share/mime/packages/zalvar.xml" "$root/mime/packages/"
  update-mime-database "$root/mime" 2>"$root/mime.log"
  [ -f "$root/mime/application/x-zalvar-case.xml" ] || { cat "$root/mime.log" >&2; fail "MIME type"; }
  ok "MIME type application/x-zalvar-case"
fi
check_installed "$root/usr/bin"

# ---- installed with dpkg into a Debian root ------------------------------------------
if [ -n "$chroot_dir" ]; then
  [ "$(id -u)" = 0 ] || fail "--chroot needs root"
  [ -x "$chroot_dir/usr/bin/dpkg" ] || fail "$chroot_dir is no Debian root"
  cp "$deb" "$chroot_dir/tmp/zalvar.deb"
  cp "$0" "$chroot_dir/tmp/check_package.sh"
  # /proc for the programs (they find their own file there); a private mount namespace
  # so nothing stays mounted on the host.
  unshare -m --propagation private bash -euo pipefail -c '
    root=$1
    mount -t proc proc "$root/proc"
    in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
    in_root apt-get update -q >/dev/null
    # What a desktop has: the MIME, desktop and icon databases that dpkg triggers update.
    in_root apt-get install -y -q --no-install-recommends shared-mime-info desktop-file-utils \
      hicolor-icon-theme >/dev/null
    in_root dpkg -r zalvar >/dev/null 2>&1 || true
    # dpkg -i leaves the package unconfigured when a dependency is missing; apt then
    # installs what Depends names, nothing more.
    in_root dpkg -i /tmp/zalvar.deb >/dev/null 2>&1 || in_root apt-get install -f -y -q --no-install-recommends >/dev/null
    in_root dpkg-query -W -f="\${Status}\n" zalvar | grep -qx "install ok installed"
    echo "check_package: ok: dpkg -i installed the package with its dependencies"
    [ -f "$root/usr/share/mime/application/x-zalvar-case.xml" ]
    grep -q "application/x-zalvar-case=zalvar.desktop" "$root/usr/share/applications/mimeinfo.cache"
    echo "check_package: ok: the MIME and desktop databases know the case files"
    in_root id zuser >/dev/null 2>&1 || in_root useradd -m zuser
    chroot --userspec=zuser:zuser "$root" env -i PATH=/usr/bin:/bin HOME=/home/zuser \
      bash /tmp/check_package.sh --installed /usr/bin
    in_root bash /tmp/check_package.sh --installed /usr/bin
    in_root dpkg -r zalvar >/dev/null
    [ ! -e "$root/usr/bin/zalvar" ] && [ ! -e "$root/usr/share/applications/zalvar.desktop" ]
    echo "check_package: ok: dpkg -r removes it"
    umount "$root/proc"
  ' bash "$chroot_dir" || fail "installing into $chroot_dir"
fi
echo "check_package: all checks passed"
