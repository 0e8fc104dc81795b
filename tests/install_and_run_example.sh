#!/usr/bin/env bash
# Installs the application (as `cmake --install --strip` does, but writing
# nothing into the build folder) into a temporary
# prefix, checks the installed tree (the application folder's layout, the
# programs and libraries stripped, nothing naming the build folder; under
# share/ the desktop entry, the MIME type and the icons, the documents and a
# man page for each program), moves the whole tree elsewhere and runs the
# programs and the example project through the launchers there.
# Usage: install_and_run_example.sh <cmake program> <build folder>
set -euo pipefail
cmake="$1" build="$2"
staged="$build/bin"
work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-install-test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

# The install script with --prefix and --strip, less the install manifest
# that `cmake --install` writes into the build folder.
touch "$work/before-install"
"$cmake" -DCMAKE_INSTALL_PREFIX="$work/installed" -DCMAKE_INSTALL_DO_STRIP=1 -DVELMORA_INSTALL_WITHOUT_MANIFEST=1 \
  -P "$build/cmake_install.cmake" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "installing failed"; }
if [ -n "$(find "$build" -maxdepth 1 -name 'install_manifest*' -newer "$work/before-install")" ]; then
  fail "installing wrote an install manifest into $build"
fi
mv "$work/installed" "$work/moved"
prefix="$work/moved"
app="$prefix/lib/velmora"

# The installed application folder holds what build/bin holds, laid out alike.
(cd "$staged" && find . ! -type d | sort) >"$work/staged.list"
(cd "$app" && find . ! -type d | sort) >"$work/installed.list"
diff -u "$work/staged.list" "$work/installed.list" >&2 ||
  fail "the installed application folder differs from $staged (- staged, + installed)"

# Programs and libraries are stripped; every program has a launcher in bin/
# that runs it from the moved tree.
programs=()
for file in "$app"/*; do
  [ -f "$file" ] && [ "$(head -c 4 "$file")" = $'\x7fELF' ] || continue
  if readelf -S "$file" | grep -Eq '\.(symtab|debug_info)'; then fail "$file is not stripped"; fi
  [[ "$file" == *.so ]] || programs+=("$(basename "$file")")
done
[ "${#programs[@]}" -ge 3 ] || fail "the installed application folder holds only: ${programs[*]}"
for program in "${programs[@]}"; do
  [ -x "$prefix/bin/$program" ] || fail "no launcher $prefix/bin/$program"
  first="$("$prefix/bin/$program" --version)"
  [[ "$first" == "$program (Velmora) "* ]] || fail "$program --version printed: $first"
done
[ "$(ls "$prefix/bin" | wc -l)" -eq "${#programs[@]}" ] || fail "launchers without a program: $(ls "$prefix/bin")"
if grep -rlF -- "$build" "$app" "$prefix/share" >"$work/naming-build.list"; then
  fail "installed files name the build folder: $(tr '\n' ' ' <"$work/naming-build.list")"
fi

# The desktop integration: an entry that opens project files with the
# program on the PATH, the project file type, and the icons both name.
share="$prefix/share"
entry="$share/applications/velmora.desktop"
[ -f "$entry" ] || fail "no desktop entry $entry"
for line in '[Desktop Entry]' 'Type=Application' 'Exec="velmora" %f' 'Icon=velmora' \
  'MimeType=application/x-velmora-project;'; do
  grep -qxF -- "$line" "$entry" || fail "the desktop entry lacks the line $line"
done
mime="$share/mime/packages/velmora.xml"
[ -f "$mime" ] || fail "no MIME type $mime"
for text in '<mime-type type="application/x-velmora-project">' '<glob pattern="*.velmo"/>' \
  '<icon name="application-x-velmora-project"/>'; do
  grep -qF -- "$text" "$mime" || fail "the MIME type lacks $text"
done
for icon in apps/velmora.png mimetypes/application-x-velmora-project.png; do
  [ "$(head -c 8 "$share/icons/hicolor/48x48/$icon" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "no PNG icon $share/icons/hicolor/48x48/$icon"
done

# The documents, with the guides where the README's links find them. The
# README is the one for the users of the installed programs, not the
# developers' README of the source tree (which builds into build/).
docs="$share/doc/velmora"
for doc in README.md docs/project-file.md support/README.md; do
  [ -s "$docs/$doc" ] || fail "no document $docs/$doc"
done
for link in docs/project-file.md support/README.md; do
  grep -qF "]($link)" "$docs/README.md" || fail "the installed README no longer links $link"
done
grep -qF 'velmora-batch <project.velmo>' "$docs/README.md" || fail "the installed README does not say how to run velmora-batch"
if grep -qE 'scripts/setup|build/bin' "$docs/README.md"; then
  fail "the installed README is the developers' README"
fi
# The installed guide to the support files holds only what an installed
# user can do: no step of the source tree (its own guide stays there).
if grep -nE 'build/|ctest|rebuild|scripts/|make_tables|make_example_inflow|support/tables' \
  "$docs/support/README.md" >"$work/build-steps.list"; then
  fail "the installed support/README.md holds steps of the source tree: $(cat "$work/build-steps.list")"
fi
[ ! -e "$docs/support/DEVELOPING.md" ] || fail "the source tree's support/DEVELOPING.md is installed"

# A man page for each program, made from its --help: named for it, with its
# forms of use and its exit statuses.
for program in "${programs[@]}"; do
  page="$share/man/man1/$program.1"
  [ -f "$page" ] || fail "no man page $page"
  grep -q "^\.TH ${program^^} \"1\"" "$page" || fail "$page is not the man page of $program"
  grep -q '^\.SH SYNOPSIS' "$page" || fail "$page has no synopsis"
  grep -q 'Exit status' "$page" || fail "$page does not give the exit statuses"
done
[ "$(ls "$share/man/man1" | wc -l)" -eq "${#programs[@]}" ] || fail "man pages without a program: $(ls "$share/man/man1")"
# A link to a launcher (from a folder on the PATH) runs the program too.
ln -s "$prefix/bin/HEC1L" "$work/HEC1L"
[[ "$("$work/HEC1L" --version)" == "HEC1L (Velmora) "* ]] || fail "HEC1L through a link did not run"

# The example project, run as the main job runs it, from the moved tree.
run="$work/run"
mkdir -p "$run/settings"
cp -R "$app/examples/." "$run/"
cd "$run"
XDG_CONFIG_HOME="$run/settings" "$prefix/bin/velmora-batch" sample.velmo >"$work/run.log" 2>&1 ||
  { cat "$work/run.log" >&2; fail "the example run from the installed tree failed"; }
grep -q "<VelResults>" VelmoraPeaks.xml || fail "VelmoraPeaks.xml has no VelResults root"
grep -q "RUNOFF SUMMARY" vm.hecout || fail "the HEC-1 listing has no runoff summary"
