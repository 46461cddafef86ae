#!/usr/bin/env bash
# CI: packs the program already built in build/<kind> (default release) into its Debian package,
# unpacks it into a throw-away folder and runs the unpacked program, so a package that is
# broken (a missing file, a dependency list dpkg-shlibdeps could not make, a program that does
# not start from its installed place) fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build="build/${1:-release}"

cmake --build "$build" --target nockline -j "$(nproc)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/nockline_${version}_amd64.deb"
rm -f "$deb"
(cd "$build" && cpack -G DEB >/dev/null)
[ -f "$deb" ] || { echo "check-package: $deb was not made" >&2; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

fail() { echo "check-package: $*" >&2; exit 1; }
for file in usr/bin/nockline \
    usr/share/nockline/sounds/beep.wav usr/share/nockline/sounds/beepbeep.wav \
    usr/share/nockline/sounds/beepbeepbeep.wav usr/share/nockline/sounds/emergency.wav \
    usr/share/nockline/pictures/arrow-left.svg usr/share/nockline/pictures/arrow-right.svg \
    usr/share/applications/nockline.desktop usr/share/icons/hicolor/scalable/apps/nockline.svg \
    usr/share/mime/packages/nockline.xml usr/share/metainfo/nockline.metainfo.xml \
    usr/share/man/man1/nockline.1.gz; do
    [ -f "$root/$file" ] || fail "$file is not in the package"
done
grep -q '^Exec=nockline %f$' "$root/usr/share/applications/nockline.desktop" || fail "the desktop entry does not take a file"
grep -q '^MimeType=application/x-nockline-settings;$' "$root/usr/share/applications/nockline.desktop" \
    || fail "the desktop entry does not open settings files"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6widgets6 libqt6multimedia6 libpulse0; do
    [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

answer=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/nockline" --version) || fail "the installed program failed: $answer"
[ "$answer" = "Nockline $version" ] || fail "the installed program answered '$answer', not 'Nockline $version'"
# The desktop files as the desktop's tools read them. The component keeps the plain id of its
# desktop entry ("nockline"), which menus already know, rather than a reverse domain name.
desktop-file-validate "$root/usr/share/applications/nockline.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
    "$root/usr/share/metainfo/nockline.metainfo.xml" >/dev/null || fail "the AppStream metadata is not valid"
# The settings files' type, compiled as the desktop compiles it: *.nclk must map to it.
mime="$root/mime-check"
mkdir -p "$mime/packages"
cp "$root/usr/share/mime/packages/nockline.xml" "$mime/packages/"
update-mime-database "$mime" >/dev/null || fail "the settings files' type does not compile"
grep -q 'application/x-nockline-settings:\*\.nclk' "$mime/globs2" || fail "*.nclk is not the settings files' type"
# The manual page must read: groff's warnings mean a broken page.
if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/nockline.1.gz" 2>&1 >/dev/null) || true
    [ -z "$warnings" ] || fail "the manual page has faults: $warnings"
fi
echo "check-package: $deb unpacks and runs: $answer"
