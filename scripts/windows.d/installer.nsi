; The Windows installer of Лунокрай: the zip's folder into the user's own
; programs folder ("for me", no administrator rights) or into Program Files
; ("for everyone"), Start-menu and desktop shortcuts, an uninstaller that
; removes exactly what was installed, and an entry in the list of installed
; programs. Russian where the user's language is Russian, else English.
;
;   makensis -DVERSION=… -DSTAGE=<the zip's folder> -DOUTFILE=<setup.exe>
;            -DFILES=<files.nsh> -DSIZE_KB=<the files' size> -DICON=<.ico>
;
; Silent: /S (the mode of an earlier installation, else for everyone where
; the user may, else for the user), /S /CurrentUser, /S /AllUsers; /D=FOLDER
; (last on the command line) chooses the folder.
Unicode true
; A 64-bit installer: the program is 64-bit, and so Wine needs no 32-bit part.
Target amd64-unicode
SetCompressor /SOLID lzma

!define NAME "Лунокрай"
!define PUBLISHER "Разработчики Лунокрая"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lunokrai"
; Which way of removing files the installed uninstaller has: 2 removes
; exactly the files it installed. An installation without it is the older
; kind, whose uninstaller removed the whole folder and is never run.
!define UNINSTALLER_KIND 2

Name "${NAME}"
OutFile "${OUTFILE}"
BrandingText "${NAME} ${VERSION}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${NAME}"
; An upgrade goes where the earlier version is, in the same mode.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\lunokrai.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunProgram)"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_UNPAGE_FINISH

; English first: it is spoken where the user's language is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

LangString RunProgram ${LANG_ENGLISH} "Start Лунокрай"
LangString RunProgram ${LANG_RUSSIAN} "Запустить Лунокрай"
LangString ProgramSection ${LANG_ENGLISH} "Лунокрай"
LangString ProgramSection ${LANG_RUSSIAN} "Лунокрай"
LangString StartMenuSection ${LANG_ENGLISH} "Start menu shortcut"
LangString StartMenuSection ${LANG_RUSSIAN} "Ярлык в меню «Пуск»"
LangString DesktopSection ${LANG_ENGLISH} "Desktop shortcut"
LangString DesktopSection ${LANG_RUSSIAN} "Ярлык на рабочем столе"
LangString ShortcutDescription ${LANG_ENGLISH} "The wheel of the year: equinoxes, solstices, holidays, moons and eclipses"
LangString ShortcutDescription ${LANG_RUSSIAN} "Колесо года: равноденствия, солнцестояния, праздники, луны и затмения"
LangString ProgramRunning ${LANG_ENGLISH} "Лунокрай is running. Close it, then choose Retry."
LangString ProgramRunning ${LANG_RUSSIAN} "Лунокрай запущен. Закройте его и нажмите «Повтор»."
LangString UserFilesKept ${LANG_ENGLISH} "Your year files and settings are kept (%LOCALAPPDATA%\lunokrai, and the registry). Files you put into the program's folder stay there too."
LangString UserFilesKept ${LANG_RUSSIAN} "Ваши файлы годов и настройки сохранены (%LOCALAPPDATA%\lunokrai и реестр). Файлы, которые вы положили в папку программы, тоже остались на месте."

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка Лунокрая"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "© 2026 разработчики Лунокрая. AGPL-3.0-or-later"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "OriginalFilename" "lunokrai-${VERSION}-setup.exe"

!include "${FILES}"

; Waits while the installed program runs: its file cannot be opened for
; writing then.
!macro WaitForTheProgramToClose UN
Function ${UN}WaitForTheProgramToClose
  ${DoWhile} ${FileExists} "$INSTDIR\lunokrai.exe"
    ClearErrors
    FileOpen $0 "$INSTDIR\lunokrai.exe" a
    ${IfNot} ${Errors}
      FileClose $0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ProgramRunning)" /SD IDCANCEL IDRETRY +2
    Quit
  ${Loop}
FunctionEnd
!macroend
!insertmacro WaitForTheProgramToClose ""
!insertmacro WaitForTheProgramToClose "un."

Function .onInit
  SetRegView 64
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "!$(ProgramSection)" SectionProgram
  SectionIn RO
  Call WaitForTheProgramToClose
  ; An earlier version of the same kind removes its own files first, so
  ; that none of its files that this one no longer has is left behind.
  ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "UninstallerKind"
  ${If} $0 >= ${UNINSTALLER_KIND}
  ${AndIf} ${FileExists} "$INSTDIR\uninstall.exe"
    ExecWait '"$INSTDIR\uninstall.exe" /S /KeepEntry _?=$INSTDIR'
  ${EndIf}
  !insertmacro InstallFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\lunokrai.exe",0'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S /$MultiUser.InstallMode'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "UninstallerKind" ${UNINSTALLER_KIND}
SectionEnd

Section "$(StartMenuSection)" SectionStartMenu
  CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\lunokrai.exe" "" "$INSTDIR\lunokrai.exe" 0 \
    SW_SHOWNORMAL "" "$(ShortcutDescription)"
SectionEnd

Section /o "$(DesktopSection)" SectionDesktop
  CreateShortCut "$DESKTOP\${NAME}.lnk" "$INSTDIR\lunokrai.exe" "" "$INSTDIR\lunokrai.exe" 0 \
    SW_SHOWNORMAL "" "$(ShortcutDescription)"
SectionEnd

; The files this version installed, the shortcuts and the entry; the folder
; only where it is then empty. The user's year files and settings are not
; in it. /KeepEntry: an upgrade, which writes the entry anew.
Section "Uninstall"
  Call un.WaitForTheProgramToClose
  !insertmacro UninstallFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$DESKTOP\${NAME}.lnk"
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/KeepEntry" $1
  ${If} ${Errors}
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    IfSilent +2
    MessageBox MB_OK|MB_ICONINFORMATION "$(UserFilesKept)"
  ${EndIf}
SectionEnd
