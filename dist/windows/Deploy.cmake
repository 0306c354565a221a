# Run by the windows_deploy target (cmake -P): copies the programs, the plugins Qt loads and
# every DLL they import that is not part of Windows into DEPLOY, and strips them. The imports
# are read with MinGW's objdump; what is found in none of DLL_FOLDERS is Windows' own.
file(REMOVE_RECURSE "${DEPLOY}")
file(MAKE_DIRECTORY "${DEPLOY}")

set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM "windows+pe")
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL "objdump")
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${OBJDUMP}")
file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${PROGRAMS}
    MODULES ${PLUGINS}
    DIRECTORIES ${DLL_FOLDERS}
    RESOLVED_DEPENDENCIES_VAR found
    UNRESOLVED_DEPENDENCIES_VAR windows_own)

set(copied)
foreach(file IN LISTS PROGRAMS found)
    file(COPY "${file}" DESTINATION "${DEPLOY}")
    get_filename_component(name "${file}" NAME)
    list(APPEND copied "${DEPLOY}/${name}")
endforeach()
foreach(plugin IN LISTS PLUGINS)
    file(RELATIVE_PATH relative "${PLUGIN_ROOT}" "${plugin}")
    get_filename_component(folder "${relative}" DIRECTORY)
    file(COPY "${plugin}" DESTINATION "${DEPLOY}/${folder}")
    list(APPEND copied "${DEPLOY}/${relative}")
endforeach()
foreach(file IN LISTS copied)
    execute_process(COMMAND "${STRIP}" --strip-unneeded "${file}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "Could not strip ${file}")
    endif()
endforeach()
configure_file("${LICENSE}" "${DEPLOY}/LICENSE.txt" COPYONLY)

# The uninstaller's list: every file of the folder and then its subfolders, deepest first, so
# that it removes exactly what was installed.
file(GLOB_RECURSE deployed RELATIVE "${DEPLOY}" "${DEPLOY}/*")
list(SORT deployed)
set(uninstall "; Made by Deploy.cmake from the deploy folder: what the installer puts there.\n")
set(folders)
foreach(relative IN LISTS deployed)
    string(REPLACE "/" "\\" windows_path "${relative}")
    string(APPEND uninstall "Delete \"$INSTDIR\\${windows_path}\"\n")
    get_filename_component(folder "${relative}" DIRECTORY)
    if(folder)
        list(APPEND folders "${folder}")
    endif()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" windows_path "${folder}")
    string(APPEND uninstall "RMDir \"$INSTDIR\\${windows_path}\"\n")
endforeach()
file(WRITE "${FILELIST}" "${uninstall}")

list(LENGTH copied count)
message(STATUS "Deployed ${count} files; Windows' own DLLs: ${windows_own}")
