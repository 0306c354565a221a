# Runs lupdate over the sources into copies of the .ts files (the committed ones stay as they
# are), then the check over the copies: it names every text that is unfinished, vanished or
# missing in a language, and every translation that drops or adds a placeholder.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(copies)
foreach(ts IN LISTS TS_FILES)
    get_filename_component(name "${ts}" NAME)
    file(COPY_FILE "${ts}" "${WORK_DIR}/${name}")
    list(APPEND copies "${WORK_DIR}/${name}")
endforeach()
execute_process(
    COMMAND "${LUPDATE}" -source-language en -locations none -silent "-I${INCLUDE_DIR}"
        "@${SOURCES_LIST}" -ts ${copies}
    RESULT_VARIABLE lupdate_status)
if(NOT lupdate_status EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${lupdate_status})")
endif()
execute_process(COMMAND "${CHECK}" ${copies} RESULT_VARIABLE check_status)
if(NOT check_status EQUAL 0)
    message(FATAL_ERROR "Translations are not complete: update them with the target "
        "update_translations and translate the entries named above (Qt Linguist).")
endif()
