; The installer of the Windows program: makensis -DVERSION=1.0 -DSOURCE=DIR -DICON=FILE -DOUTFILE=FILE installer.nsi
; Installs protocol.exe with its licence into Program Files, a Start-menu entry with the
; icon, and an uninstaller that removes exactly what it installed: the protocols, which the
; program keeps in Documents\Protokoly, are the user's own and stay.
Unicode true
Target amd64-unicode
!include "MUI2.nsh"
!include "x64.nsh"

Name "Protokol ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Protokol"
InstallDirRegKey HKLM "Software\Protokol" "InstallDir"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
BrandingText "Protokol ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\protocol.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${SOURCE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Protokol"

Section "Protokol" Main
  SectionIn RO
  SetRegView 64
  SetOutPath "$INSTDIR"
  File "${SOURCE}\protocol.exe"
  File "${SOURCE}\protocol.com"
  File "${SOURCE}\LICENSE.txt"
  File "${SOURCE}\CTIMNE.txt"
  File "/oname=protocol.ico" "${ICON}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  SetShellVarContext all
  CreateDirectory "$SMPROGRAMS\Protokol"
  CreateShortcut "$SMPROGRAMS\Protokol\Protokol.lnk" "$INSTDIR\protocol.exe" "" "$INSTDIR\protocol.ico" 0
  CreateShortcut "$SMPROGRAMS\Protokol\Odinstalovat Protokol.lnk" "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "Software\Protokol" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Protokol o zakreslování slunečních skvrn"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\protocol.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Protokol"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  ; Only the files the installer put there; a folder the user filled is left as it is.
  Delete "$INSTDIR\protocol.exe"
  Delete "$INSTDIR\protocol.com"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\CTIMNE.txt"
  Delete "$INSTDIR\protocol.ico"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Protokol\Protokol.lnk"
  Delete "$SMPROGRAMS\Protokol\Odinstalovat Protokol.lnk"
  RMDir "$SMPROGRAMS\Protokol"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Protokol"
SectionEnd
