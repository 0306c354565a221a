# Makes the translation file of the countries' names for one language from the MID table and
# Debian's iso-codes: each English name of the table (the ITU's) is translated by the name
# iso-codes gives its ISO 3166-1 code in that language, and an area with an administration
# ("Faroe Islands (Denmark)") by both names ("Færøerne (Danmark)"), unless the language's name
# of the area brackets its administration already. An area without a code of its own keeps its
# English name: its entry is left untranslated.
#
#   cmake -DMID_TABLE=<maritime-identification-digits.tsv> -DISO_JSON=<iso_3166-1.json>
#         -DPO=<iso_3166-1 of the language, as msgunfmt writes it> -DLANGUAGE=<de|da|nb>
#         -DOUTPUT=<file.ts> -P CountryNames.cmake
#
# A script, not a program: it runs on the machine that builds, also when the programs are
# built for another one (Windows).
cmake_minimum_required(VERSION 3.22)

foreach(var MID_TABLE ISO_JSON PO LANGUAGE OUTPUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CountryNames.cmake: ${var} is not set")
    endif()
endforeach()

# The language's names, by their English name in iso-codes (msgid -> msgstr). msgunfmt
# --no-wrap writes each on one line.
file(STRINGS "${PO}" poLines ENCODING UTF-8)
set(msgid "")
foreach(line IN LISTS poLines)
    if(line MATCHES "^msgid \"(.*)\"$")
        set(msgid "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^msgstr \"(.*)\"$" AND NOT msgid STREQUAL "")
        set(msgstr "${CMAKE_MATCH_1}")
        string(REPLACE "\\\"" "\"" msgstr "${msgstr}")
        string(REPLACE "\\\\" "\\" msgstr "${msgstr}")
        string(REPLACE "\\\"" "\"" msgid "${msgid}")
        string(REPLACE "\\\\" "\\" msgid "${msgid}")
        string(MD5 key "${msgid}")
        set("translated_${key}" "${msgstr}")
        set(msgid "")
    endif()
endforeach()

# Each code's name in the language: the short name iso-codes gives ("South Korea") where it
# has one and the language translates it, otherwise its name ("Korea, Republic of").
file(READ "${ISO_JSON}" json)
string(JSON count LENGTH "${json}" "3166-1")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    string(JSON code GET "${json}" "3166-1" ${index} "alpha_2")
    string(JSON name GET "${json}" "3166-1" ${index} "name")
    string(JSON commonName ERROR_VARIABLE noCommonName GET "${json}" "3166-1" ${index} "common_name")
    set(chosen "")
    if(noCommonName STREQUAL "NOTFOUND")
        string(MD5 key "${commonName}")
        if(DEFINED "translated_${key}")
            set(chosen "${translated_${key}}")
        endif()
    endif()
    if(chosen STREQUAL "")
        string(MD5 key "${name}")
        if(DEFINED "translated_${key}")
            set(chosen "${translated_${key}}")
        endif()
    endif()
    set("country_${code}" "${chosen}")
    set("isoName_${code}" "${name}")
endforeach()

function(xml_escaped text result)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    string(REPLACE "'" "&apos;" text "${text}")
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

file(STRINGS "${MID_TABLE}" tableLines ENCODING UTF-8)
set(messages "")
set(done "")
foreach(line IN LISTS tableLines)
    if(line MATCHES "^#" OR line STREQUAL "")
        continue()
    endif()
    # MID, English name, code ("-" for none), the administration's code.
    string(REPLACE "\t" ";" fields "${line}")
    list(LENGTH fields fieldCount)
    if(fieldCount LESS 3)
        message(FATAL_ERROR "CountryNames.cmake: ${MID_TABLE}: no ISO code on the line \"${line}\"")
    endif()
    list(GET fields 1 english)
    list(GET fields 2 code)
    string(MD5 englishKey "${english}")
    if("${englishKey}" IN_LIST done)
        continue()
    endif()
    list(APPEND done "${englishKey}")
    set(translation "")
    if(NOT code STREQUAL "-")
        if(NOT DEFINED "country_${code}")
            message(FATAL_ERROR "CountryNames.cmake: iso-codes has no country ${code} (\"${english}\")")
        endif()
        set(translation "${country_${code}}")
        if(fieldCount GREATER 3 AND NOT translation STREQUAL "")
            list(GET fields 3 administration)
            if(NOT DEFINED "country_${administration}")
                message(FATAL_ERROR "CountryNames.cmake: iso-codes has no country ${administration} (\"${english}\")")
            endif()
            if(country_${administration} STREQUAL "")
                set(translation "")
            elseif(translation MATCHES "\\)$" AND NOT isoName_${code} MATCHES "\\(")
                # The language names the administration itself ("Jomfruøyene (USA)").
            else()
                set(translation "${translation} (${country_${administration}})")
            endif()
        endif()
    endif()
    xml_escaped("${english}" source)
    if(translation STREQUAL "")
        set(translationElement "<translation type=\"unfinished\"></translation>")
    else()
        xml_escaped("${translation}" translation)
        set(translationElement "<translation>${translation}</translation>")
    endif()
    string(APPEND messages "    <message>\n        <source>${source}</source>\n        ${translationElement}\n    </message>\n")
endforeach()

file(WRITE "${OUTPUT}" "<?xml version=\"1.0\" encoding=\"utf-8\"?>
<!DOCTYPE TS>
<TS version=\"2.1\" language=\"${LANGUAGE}\" sourcelanguage=\"en\">
<context>
    <name>MidCountry</name>
${messages}</context>
</TS>
")
