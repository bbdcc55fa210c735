# Writes the invoice caption table of a data file of captions.
#
# kv_invoice_captions(<data file> <output header>) reads lines of
#   <Name> TAB "<English>" TAB "<French>" TAB "<Spanish>"
# (lines starting with # are comments) and writes, in the namespace InvoiceCaptions,
#   inline constexpr InvoiceCaption <Name>{u"<English>", u"<French>", u"<Spanish>"};
# and the array All of every caption in the file's order. The texts are taken
# between their quotes exactly, blanks included.
function(kv_invoice_captions input output)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${input})
    file(STRINGS ${input} lines ENCODING UTF-8)
    set(body "")
    set(names "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^#" OR line STREQUAL "")
            continue()
        endif()
        if(NOT line MATCHES "^([A-Za-z][A-Za-z0-9_]*)\t\"([^\"]*)\"\t\"([^\"]*)\"\t\"([^\"]*)\"$")
            message(FATAL_ERROR "${input}: not a caption line: ${line}")
        endif()
        string(APPEND body "inline constexpr InvoiceCaption ${CMAKE_MATCH_1}{u\"${CMAKE_MATCH_2}\", u\"${CMAKE_MATCH_3}\", u\"${CMAKE_MATCH_4}\"};\n")
        list(APPEND names ${CMAKE_MATCH_1})
    endforeach()
    list(LENGTH names count)
    string(JOIN ", " all ${names})
    set(text "// Generated from ${input}; do not edit.\n#pragma once\n\n#include \"features/reports/client/invoicecaption.h\"\n\n#include <array>\n\nnamespace InvoiceCaptions {\n\n${body}\ninline constexpr std::array<InvoiceCaption, ${count}> All{${all}};\n\n} // namespace InvoiceCaptions\n")
    if(EXISTS ${output})
        file(READ ${output} old)
    endif()
    if(NOT old STREQUAL text)
        file(WRITE ${output} "${text}")
    endif()
endfunction()
