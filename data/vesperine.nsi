; The Windows installer. scripts/build-windows.sh passes VERSION, STAGE (the folder of the zip's
; files), ICON, OUTFILE and DLLS, a file of the DLLs' names as INSTALL and REMOVE macros.
;
; Installs for every user into Program Files when run by an administrator, else for the current
; user into %LOCALAPPDATA%\Programs; a Start menu entry, an entry in Apps & features, and an
; uninstaller that removes what was installed. The game writes its log to %LOCALAPPDATA%\Vesperine
; (its folder holds uninstall.exe, which tells it that it is installed).
; A 64-bit installer for the 64-bit game
Target amd64-unicode
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "Vesperine"
!define MULTIUSER_USE_PROGRAMFILES64
!include MultiUser.nsh
!include MUI2.nsh
!include "${DLLS}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vesperine"
!define PUBLISHER "The Vesperine developers"

Name "Vesperine ${VERSION}"
OutFile "${OUTFILE}"
SetCompressor /SOLID lzma
RequestExecutionLevel user
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\vesperine.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Vesperine"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Vesperine installer"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "${PUBLISHER}"

Function .onInit
    SetRegView 64
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    SetRegView 64
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Vesperine"
    SetOutPath "$INSTDIR"
    File "${STAGE}\vesperine.exe"
    !insertmacro INSTALL_DLLS
    File "${STAGE}\vp-font.ttf"
    File "${STAGE}\LICENSE"
    File "${STAGE}\README.txt"
    File /r "${STAGE}\sprites"
    File /r "${STAGE}\sounds"
    File /r "${STAGE}\demo"
    File /r "${STAGE}\licences"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; Started from the Start menu, the game runs in its own folder, where its data is
    SetOutPath "$INSTDIR"
    CreateShortCut "$SMPROGRAMS\Vesperine.lnk" "$INSTDIR\vesperine.exe" "" "$INSTDIR\vesperine.exe" 0

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Vesperine"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vesperine.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes exactly what the installer put there, then the folder when nothing else is left in it.
; The player's logs in %LOCALAPPDATA%\Vesperine are theirs and stay.
Section "Uninstall"
    Delete "$SMPROGRAMS\Vesperine.lnk"
    Delete "$INSTDIR\vesperine.exe"
    !insertmacro REMOVE_DLLS
    Delete "$INSTDIR\vp-font.ttf"
    Delete "$INSTDIR\LICENSE"
    Delete "$INSTDIR\README.txt"
    RMDir /r "$INSTDIR\sprites"
    RMDir /r "$INSTDIR\sounds"
    RMDir /r "$INSTDIR\demo"
    RMDir /r "$INSTDIR\licences"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
