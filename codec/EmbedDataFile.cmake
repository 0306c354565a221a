# Turns a data file into a C++ source whose function returns the file's bytes, so the library
# carries the data and nothing has to be found next to the program at run time.
#
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DHEADER=<header to include>
#         -DFUNCTION=<function name> -P EmbedDataFile.cmake
#
# The bytes are written as numbers, so any character of the file (UTF-8 names, quotes,
# backslashes) reaches the program unchanged whatever the compiler's source character set.

foreach(var INPUT OUTPUT HEADER FUNCTION)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "EmbedDataFile.cmake: ${var} is not set")
    endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
if(hexLength EQUAL 0)
    message(FATAL_ERROR "EmbedDataFile.cmake: ${INPUT} is empty")
endif()
math(EXPR size "${hexLength} / 2")

# Sixteen bytes a line.
set(lines "")
set(chunk 32)
math(EXPR lastStart "${hexLength} - 1")
foreach(start RANGE 0 ${lastStart} ${chunk})
    string(SUBSTRING "${hex}" ${start} ${chunk} part)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," part "${part}")
    string(APPEND lines "    ${part}\n")
endforeach()

get_filename_component(inputName "${INPUT}" NAME)
file(WRITE "${OUTPUT}" "\
// Generated at build time from ${inputName} by EmbedDataFile.cmake: edit the data file.
#include \"${HEADER}\"

QByteArrayView ${FUNCTION}()
{
    static const unsigned char bytes[${size}] = {
${lines}    };
    return QByteArrayView(bytes, sizeof bytes);
}
")
