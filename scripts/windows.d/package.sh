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
  # Shipped without their symbols: the MinGW runtime's libstdc++ alone
  # carries 20 MB of them.
  local binary
  for binary in "$stage"/*.exe "$stage"/*.dll "$stage"/platforms/*.dll; do
    x86_64-w64-mingw32-strip --strip-unneeded "$binary"
  done
  # The program's translations and Qt's own (qtbase_LL.qm).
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

# The installer's list of the files it installs and removes: the macros
# InstallFiles and UninstallFiles, each file by its path in the stage, each
# folder removed after its files where it is then empty, deepest first.
installer_file_list() {
  local stage=$1
  local file folder
  echo '!macro InstallFiles'
  (cd "$stage" && find . -type d | sort) | while read -r folder; do
    folder=${folder#./}; folder=${folder#.}
    echo "  SetOutPath \"\$INSTDIR${folder:+\\${folder//\//\\}}\""
    (cd "$stage/${folder:-.}" && find . -maxdepth 1 -type f | sort) | while read -r file; do
      file=${file#./}
      echo "  File \"$stage/${folder:+$folder/}$file\""
    done
  done
  echo '!macroend'
  echo '!macro UninstallFiles'
  (cd "$stage" && find . -type f | sort) | while read -r file; do
    file=${file#./}
    echo "  Delete \"\$INSTDIR\\${file//\//\\}\""
  done
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r folder; do
    folder=${folder#./}
    echo "  RMDir \"\$INSTDIR\\${folder//\//\\}\""
  done
  echo '!macroend'
}

# The installer, lunokrai-VERSION-setup.exe in the build folder, from the
# zip's folder (make_zip first).
make_installer() {
  local build=$1
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  local setup=$build/lunokrai-$version-setup.exe
  local stage=$build/package/lunokrai-$version
  installer_file_list "$stage" >"$build/package/files.nsh"
  local size_kb
  size_kb=$(du -sk "$stage" | cut -f1)
  logged "$WIN_LOGS/installer.log" makensis -V2 -DVERSION="$version" \
    -DSTAGE="$stage" -DOUTFILE="$setup" -DFILES="$build/package/files.nsh" \
    -DSIZE_KB="$size_kb" -DICON="$build/lunokrai.ico" \
    "$LUNOKRAI_ROOT/scripts/windows.d/installer.nsi"
  say "made $setup ($(du -h "$setup" | cut -f1))"
}

# Each file shows Windows its face: an icon (RT_GROUP_ICON, 14), version
# information (RT_VERSION, 16) and an application manifest (RT_MANIFEST,
# 24), as wrestool (icoutils) reads them from the file's resources.
check_faces() {
  local file type failed=0
  for file in "$@"; do
    for type in 14 16 24; do
      if ! wrestool -l --type="$type" "$file" 2>/dev/null | grep -q .; then
        say "$(basename "$file") has no resource of type $type"
        failed=1
      fi
    done
  done
  (( failed == 0 )) && say "icon, version and manifest in: $(for f in "$@"; do basename "$f"; done | tr '\n' ' ')"
  return "$failed"
}
