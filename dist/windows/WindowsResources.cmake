# The Windows programs' resources: the icon and the version information, compiled with windres
# from version.rc.in, and the product's name the installer shows as well.
enable_language(RC)

set(ORVALO_WINDOWS_PRODUCT "Orvalo Service Tool")
set(ORVALO_WINDOWS_COMPANY "The Orvalo service tool developers")
set(ORVALO_WINDOWS_ICON "${PROJECT_SOURCE_DIR}/app/icons/orvalo.ico")

# orvalo_windows_resources(<target> <description>): the icon and version information of one
# program, named after its target.
function(orvalo_windows_resources target description)
    set(ORVALO_WINDOWS_PROGRAM "${target}")
    set(ORVALO_WINDOWS_DESCRIPTION "${description}")
    set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc")
    configure_file("${PROJECT_SOURCE_DIR}/dist/windows/version.rc.in" "${rc}" @ONLY)
    target_sources(${target} PRIVATE "${rc}")
    set_property(SOURCE "${rc}" APPEND PROPERTY OBJECT_DEPENDS "${ORVALO_WINDOWS_ICON}")
endfunction()
