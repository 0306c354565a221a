; The Windows installer of the Orvalo service tool, made by the windows_installer target:
;
;   makensis -DVERSION=2.3.0 -DPRODUCT=... -DCOMPANY=... -DSOURCE=<deploy folder>
;            -DFILELIST=<the deploy folder's files as Delete lines> -DICON=<orvalo.ico>
;            -DOUTFILE=<orvalo-setup-2.3.0-x64.exe> installer.nsi
;
; Installs into Program Files for everybody, or, without administrator rights, for the
; current user alone (/AllUsers or /CurrentUser on the command line; /S installs silently,
; /CLIPATH with it puts orvalo-cli on the PATH).
; Start-menu entries for the tool and its uninstaller, .qxy update files opened by the tool,
; and on request orvalo-cli on the PATH. The uninstaller removes exactly what was installed:
; the technician's settings and service history are theirs and stay.

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define APP_KEY "OrvaloServiceTool"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_KEY}"
!define FILE_CLASS "Orvalo.UpdateFile"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include WordFunc.nsh
!include WinMessages.nsh
!include FileFunc.nsh
!include Sections.nsh

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${COMPANY}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\orvalo.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${SOURCE}\LICENSE.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The tool's own languages; the first is the default.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "Danish"
!insertmacro MUI_LANGUAGE "Norwegian"

LangString SectionProgram ${LANG_ENGLISH} "The service tool"
LangString SectionProgram ${LANG_GERMAN} "Das Service-Werkzeug"
LangString SectionProgram ${LANG_DANISH} "Serviceværktøjet"
LangString SectionProgram ${LANG_NORWEGIAN} "Serviceverktøyet"
LangString SectionStartMenu ${LANG_ENGLISH} "Start menu entries"
LangString SectionStartMenu ${LANG_GERMAN} "Einträge im Startmenü"
LangString SectionStartMenu ${LANG_DANISH} "Genveje i menuen Start"
LangString SectionStartMenu ${LANG_NORWEGIAN} "Snarveier på Start-menyen"
LangString SectionUpdateFiles ${LANG_ENGLISH} "Open .qxy update files with the tool"
LangString SectionUpdateFiles ${LANG_GERMAN} ".qxy-Updatedateien mit dem Werkzeug öffnen"
LangString SectionUpdateFiles ${LANG_DANISH} "Åbn .qxy-opdateringsfiler med værktøjet"
LangString SectionUpdateFiles ${LANG_NORWEGIAN} "Åpne .qxy-oppdateringsfiler med verktøyet"
LangString SectionPath ${LANG_ENGLISH} "orvalo-cli on the PATH (command line)"
LangString SectionPath ${LANG_GERMAN} "orvalo-cli im PATH (Kommandozeile)"
LangString SectionPath ${LANG_DANISH} "orvalo-cli i PATH (kommandolinje)"
LangString SectionPath ${LANG_NORWEGIAN} "orvalo-cli i PATH (kommandolinje)"
LangString PathTooLong ${LANG_ENGLISH} "The PATH is too long to be changed safely; orvalo-cli was not added to it. Its folder is $INSTDIR."
LangString PathTooLong ${LANG_GERMAN} "Der PATH ist zu lang, um ihn sicher zu ändern; orvalo-cli wurde nicht hinzugefügt. Sein Ordner ist $INSTDIR."
LangString PathTooLong ${LANG_DANISH} "PATH er for lang til at blive ændret sikkert; orvalo-cli blev ikke tilføjet. Dens mappe er $INSTDIR."
LangString PathTooLong ${LANG_NORWEGIAN} "PATH er for lang til å endres trygt; orvalo-cli ble ikke lagt til. Mappen er $INSTDIR."
LangString UninstallEntry ${LANG_ENGLISH} "Uninstall ${PRODUCT}"
LangString UninstallEntry ${LANG_GERMAN} "${PRODUCT} deinstallieren"
LangString UninstallEntry ${LANG_DANISH} "Afinstallér ${PRODUCT}"
LangString UninstallEntry ${LANG_NORWEGIAN} "Avinstaller ${PRODUCT}"
LangString UpdateFileType ${LANG_ENGLISH} "Orvalo update file"
LangString UpdateFileType ${LANG_GERMAN} "Orvalo-Updatedatei"
LangString UpdateFileType ${LANG_DANISH} "Orvalo-opdateringsfil"
LangString UpdateFileType ${LANG_NORWEGIAN} "Orvalo-oppdateringsfil"

; The PATH of the install mode: the user's own, or the machine's for everybody.
!macro ORVALO_PATH_KEY ROOT KEY
    ${If} $MultiUser.InstallMode == "AllUsers"
        StrCpy ${ROOT} "HKLM"
        StrCpy ${KEY} "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"
    ${Else}
        StrCpy ${ROOT} "HKCU"
        StrCpy ${KEY} "Environment"
    ${EndIf}
!macroend

; NSIS strings hold at most NSIS_MAX_STRLEN characters: a PATH that long would come back cut
; off, so it is left alone rather than written back shortened.
!macro ORVALO_READ_PATH OUT ROOT KEY
    ${If} ${ROOT} == "HKLM"
        ReadRegStr ${OUT} HKLM ${KEY} "Path"
    ${Else}
        ReadRegStr ${OUT} HKCU ${KEY} "Path"
    ${EndIf}
!macroend
!macro ORVALO_WRITE_PATH VALUE ROOT KEY
    ${If} ${ROOT} == "HKLM"
        WriteRegExpandStr HKLM ${KEY} "Path" ${VALUE}
    ${Else}
        WriteRegExpandStr HKCU ${KEY} "Path" ${VALUE}
    ${EndIf}
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=2000
!macroend

Section "!$(SectionProgram)" SectionProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    File /r "${SOURCE}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orvalo.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "$(SectionStartMenu)" SectionStartMenu
    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\orvalo.exe" "" "$INSTDIR\orvalo.exe" 0
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\$(UninstallEntry).lnk" "$INSTDIR\uninstall.exe" "/$MultiUser.InstallMode" "$INSTDIR\uninstall.exe" 0
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "StartMenuFolder" "$SMPROGRAMS\${PRODUCT}"
SectionEnd

Section "$(SectionUpdateFiles)" SectionUpdateFiles
    ; Double-clicking an update file opens the update window with it chosen.
    WriteRegStr SHCTX "Software\Classes\.qxy" "" "${FILE_CLASS}"
    WriteRegStr SHCTX "Software\Classes\${FILE_CLASS}" "" "$(UpdateFileType)"
    WriteRegStr SHCTX "Software\Classes\${FILE_CLASS}\DefaultIcon" "" "$INSTDIR\orvalo.exe,0"
    WriteRegStr SHCTX "Software\Classes\${FILE_CLASS}\shell\open\command" "" '"$INSTDIR\orvalo.exe" "%1"'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "UpdateFiles" 1
    ; SHCNE_ASSOCCHANGED: Explorer shows the new icon and verb at once.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section /o "$(SectionPath)" SectionPath
    !insertmacro ORVALO_PATH_KEY $1 $2
    !insertmacro ORVALO_READ_PATH $0 $1 $2
    StrLen $3 "$0$INSTDIR;"
    ${If} $3 >= ${NSIS_MAX_STRLEN}
        MessageBox MB_OK|MB_ICONEXCLAMATION "$(PathTooLong)" /SD IDOK
    ${Else}
        ${If} $0 == ""
            StrCpy $0 "$INSTDIR"
        ${Else}
            ${WordAdd} "$0" ";" "+$INSTDIR" $0
        ${EndIf}
        !insertmacro ORVALO_WRITE_PATH $0 $1 $2
        WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "OnPath" 1
    ${EndIf}
SectionEnd

Section "Uninstall"
    ; Only what the installer put there: the technician's settings (the registry key
    ; Software\Orvalo) and the service history (%APPDATA%\Orvalo) stay.
    !include "${FILELIST}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"

    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "StartMenuFolder"
    ${If} $0 != ""
        Delete "$0\${PRODUCT}.lnk"
        Delete "$0\$(UninstallEntry).lnk"
        RMDir "$0"
    ${EndIf}

    ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "UpdateFiles"
    ${If} $0 == 1
        ReadRegStr $1 SHCTX "Software\Classes\.qxy" ""
        ${If} $1 == "${FILE_CLASS}"
            DeleteRegKey SHCTX "Software\Classes\.qxy"
        ${EndIf}
        DeleteRegKey SHCTX "Software\Classes\${FILE_CLASS}"
        System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
    ${EndIf}

    ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "OnPath"
    ${If} $0 == 1
        !insertmacro ORVALO_PATH_KEY $1 $2
        !insertmacro ORVALO_READ_PATH $0 $1 $2
        StrLen $3 "$0;"
        ${If} $3 < ${NSIS_MAX_STRLEN}
            ${un.WordAdd} "$0" ";" "-$INSTDIR" $0
            !insertmacro ORVALO_WRITE_PATH $0 $1 $2
        ${EndIf}
    ${EndIf}

    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

; After the sections: .onInit names one of them.
Function .onInit
    !insertmacro MULTIUSER_INIT
    ; /CLIPATH puts orvalo-cli on the PATH in a silent install too.
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/CLIPATH" $R1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${SectionPath}
    ${EndIf}
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd
