# Makes the pseudo-language of a translation file: every source text of INPUT (a .ts file, as
# lupdate or lconvert writes it) becomes its own translation, wrapped in markers and made about
# 40 % longer, and every placeholder in it is marked too:
#
#   "Failed: %1"   ->   "[·Failed: ‹%1›~~~·]"
#
# A text shown without the markers never went through a translation; a text cut off on the
# screen needs more room; a value without the placeholder marks around it was put in some other
# way than by a placeholder. Accelerators ("&Load") and placeholders keep working: the text
# itself stays as it is inside the markers. A rich text ("<b>...</b>") gets its markers inside
# its first tag, so that it is still taken for rich text.
#
#   cmake -DINPUT=<file.ts> -DOUTPUT=<file.ts> -P PseudoTranslation.cmake
#
# A script, not a program: it runs on the machine that builds, also when the programs are
# built for another one.

cmake_minimum_required(VERSION 3.22)

foreach(var INPUT OUTPUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "PseudoTranslation.cmake: ${var} is not set")
    endif()
endforeach()

file(READ "${INPUT}" ts)

# The length of a text as it is shown: XML entities count as one character.
function(shown_length escaped result)
    string(REGEX REPLACE "&(amp|lt|gt|quot|apos|#[0-9]+|#x[0-9a-fA-F]+);" "_" plain "${escaped}")
    string(LENGTH "${plain}" length)
    set(${result} ${length} PARENT_SCOPE)
endfunction()

# The pseudo-translation of one source text (XML-escaped, as in the file).
function(pseudo_text source result)
    shown_length("${source}" length)
    # About 40 % longer in all: the four marker characters count, at least one "~" is added.
    math(EXPR padding "(${length} * 2 + 4) / 5 - 4")
    if(padding LESS 1)
        set(padding 1)
    endif()
    string(REPEAT "~" ${padding} tildes)
    # Placeholders: %1 ... %99, %L1 ..., %n.
    string(REGEX REPLACE "(%L?[0-9]+|%n)" "‹\\1›" marked "${source}")
    if(marked MATCHES "^(&lt;[^&]*&gt;)(.*)(&lt;/[^&]*&gt;)$")
        # Rich text: the markers inside the outermost tags.
        set(text "${CMAKE_MATCH_1}[·${CMAKE_MATCH_2}${tildes}·]${CMAKE_MATCH_3}")
    else()
        set(text "[·${marked}${tildes}·]")
    endif()
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

# The file is taken apart message by message; everything outside <translation> stays as it is.
set(out "")
set(rest "${ts}")
while(TRUE)
    string(FIND "${rest}" "<message" start)
    if(start EQUAL -1)
        string(APPEND out "${rest}")
        break()
    endif()
    string(FIND "${rest}" "</message>" end)
    if(end EQUAL -1)
        message(FATAL_ERROR "PseudoTranslation.cmake: ${INPUT}: a message does not end")
    endif()
    math(EXPR messageEnd "${end} + 10")
    string(SUBSTRING "${rest}" 0 ${start} before)
    math(EXPR length "${messageEnd} - ${start}")
    string(SUBSTRING "${rest}" ${start} ${length} entry)
    string(SUBSTRING "${rest}" ${messageEnd} -1 rest)
    string(APPEND out "${before}")

    string(FIND "${entry}" "<source>" sourceStart)
    string(FIND "${entry}" "</source>" sourceEnd)
    string(FIND "${entry}" "<translation" translationStart)
    string(FIND "${entry}" "</translation>" translationEnd)
    if(sourceStart EQUAL -1 OR sourceEnd EQUAL -1 OR translationStart EQUAL -1)
        # Nothing to translate (an id-based or empty message): as it is.
        string(APPEND out "${entry}")
        continue()
    endif()
    math(EXPR textStart "${sourceStart} + 8")
    math(EXPR textLength "${sourceEnd} - ${textStart}")
    string(SUBSTRING "${entry}" ${textStart} ${textLength} source)
    pseudo_text("${source}" pseudo)

    string(SUBSTRING "${entry}" 0 ${translationStart} head)
    if(translationEnd EQUAL -1)
        # <translation/>: an empty translation.
        string(FIND "${entry}" "/>" emptyEnd REVERSE)
        math(EXPR tailStart "${emptyEnd} + 2")
    else()
        math(EXPR tailStart "${translationEnd} + 14")
    endif()
    string(SUBSTRING "${entry}" ${tailStart} -1 tail)
    if(entry MATCHES "numerus=\"yes\"")
        # The plural forms of the file's language (English: two).
        set(translation "<translation><numerusform>${pseudo}</numerusform><numerusform>${pseudo}</numerusform></translation>")
    else()
        set(translation "<translation>${pseudo}</translation>")
    endif()
    string(APPEND out "${head}${translation}${tail}")
endwhile()

# A pseudo-language has English plural rules and is no language of its own.
string(REGEX REPLACE "<TS version=\"([^\"]*)\"[^>]*>" "<TS version=\"\\1\" language=\"en\" sourcelanguage=\"en\">" out "${out}")
file(WRITE "${OUTPUT}" "${out}")
