# The portable zip: lunokrai-VERSION-win64.zip in the build folder, one
# folder "lunokrai-VERSION" that runs from wherever it is unpacked: the
# program and lunokrai-scan, the DLLs they load (Qt, the MinGW runtime), the
# Windows platform plugin, the translations, the user's guide, the zone files
# for cctz, the licence and the source of the very commit built, as the AGPL
# asks.
# Sourced after common.sh and program.sh.

# The DLLs a Windows program loads that are not Windows' own, found in the
# given folders.
windows_dlls_of() {
  local exe=$1; shift
  local name folder
  x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | while read -r name; do
    for folder in "$@"; do
      [[ -f $folder/$name ]] && { echo "$folder/$name"; break; }
    done
  done
}

make_zip() {
  local build=$1 qt=$2
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  local name=lunokrai-$version
  local stage=$build/package/$name
  rm -rf "$build/package"; mkdir -p "$stage/platforms" "$stage/translations" "$stage/zoneinfo"
  cp "$build/app/lunokrai.exe" "$build/tools/lunokrai-scan.exe" "$stage/"
  local runtime folders dll
  runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
  folders=("$qt/bin" "$runtime" /usr/x86_64-w64-mingw32/lib)
  # The DLLs of the programs, of the plugin, and of those DLLs in turn.
  local pending=("$stage/lunokrai.exe" "$stage/lunokrai-scan.exe" "$qt/plugins/platforms/qwindows.dll")
  cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
  while [[ ${#pending[@]} -gt 0 ]]; do
    local next=()
    for exe in "${pending[@]}"; do
      while read -r dll; do
        [[ -z $dll || -f $stage/$(basename "$dll") ]] && continue
        cp "$dll" "$stage/"
        next+=("$stage/$(basename "$dll")")
      done < <(windows_dlls_of "$exe" "${folders[@]}")
    done
    pending=("${next[@]}")
  done
  cp "$build"/app/translations/*.qm "$stage/translations/"
  # Where the program looks for it: guide/ beside lunokrai.exe (F1).
  cp -r "$build/app/guide" "$stage/guide"
  (cd /usr/share/zoneinfo && tar --exclude=./posix --exclude=./right -cf - .) | tar -xf - -C "$stage/zoneinfo"
  cp "$LUNOKRAI_ROOT/LICENSE" "$stage/LICENSE.txt"
  local commit
  commit=$(git -C "$LUNOKRAI_ROOT" rev-parse HEAD)
  git -C "$LUNOKRAI_ROOT" archive --format=tar.gz --prefix="$name-source/" -o "$stage/$name-source.tar.gz" HEAD
  printf '%s\r\n' "Лунокрай $version for 64-bit Windows." "" \
    "The program is free software under the GNU Affero General Public License" \
    "(LICENSE.txt). Its source, the commit $commit it was built from," \
    "is $name-source.tar.gz beside this file." >"$stage/SOURCE.txt"
  rm -f "$build/$name-win64.zip"
  (cd "$build/package" && zip -qr -X "$build/$name-win64.zip" "$name")
  say "made $build/$name-win64.zip ($(du -h "$build/$name-win64.zip" | cut -f1))"
}

# The installer, lunokrai-VERSION-setup.exe in the build folder, from the
# zip's folder (make_zip first).
make_installer() {
  local build=$1
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  local setup=$build/lunokrai-$version-setup.exe
  logged "$WIN_LOGS/installer.log" makensis -V2 -DVERSION="$version" \
    -DSTAGE="$build/package/lunokrai-$version" -DOUTFILE="$setup" \
    "$LUNOKRAI_ROOT/scripts/windows.d/installer.nsi"
  say "made $setup ($(du -h "$setup" | cut -f1))"
}
