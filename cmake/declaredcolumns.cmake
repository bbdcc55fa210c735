# Writes the column-name constants of a feature's table declarations.
#
# kv_declared_columns(<tables header> <output header>) reads every
#   inline constexpr ColumnDecl <Array>[] = { Col::<kind>("<Name>")... or ColumnDecl{"<Name>", ...}, ... };
#   inline constexpr TableDecl <Table>{"<NAME>", <Array>...};
# of the header (inside its namespace) and writes, for each table,
#   namespace <Namespace>::<Table>Cols { inline constexpr ColumnName <Name>{u"<Name>", <Array>[i]}; ... }
# Each constant checks at compile time that it names the declared column at
# its position, so a header this reads wrongly does not compile.
function(kv_declared_columns input output)
    file(READ ${input} text)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${input})
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    if(NOT text MATCHES "namespace ([A-Za-z0-9_]+) {")
        message(FATAL_ERROR "${input}: no namespace around the declarations")
    endif()
    set(space ${CMAKE_MATCH_1})
    # The arrays: the column names of each, in order.
    string(REGEX MATCHALL "inline constexpr ColumnDecl [A-Za-z0-9_]+\\[\\] = {[^;]*};" arrays "${text}")
    foreach(array ${arrays})
        string(REGEX MATCH "ColumnDecl ([A-Za-z0-9_]+)\\[\\]" unused "${array}")
        set(arrayName ${CMAKE_MATCH_1})
        string(REGEX MATCHALL "(Col::[a-zA-Z]+\\((\"[A-Za-z0-9_]+\")?|ColumnDecl{\"[A-Za-z0-9_]+\")" entries "${array}")
        set(names "")
        foreach(entry ${entries})
            if(entry MATCHES "\"([A-Za-z0-9_]+)\"")
                list(APPEND names ${CMAKE_MATCH_1})
            elseif(entry STREQUAL "Col::agency(")
                list(APPEND names Agency_LinkNo)
            else()
                message(FATAL_ERROR "${input}: ${arrayName}: a column without a name: ${entry}")
            endif()
        endforeach()
        set(columns_${arrayName} ${names})
    endforeach()
    set(body "")
    string(REGEX MATCHALL "inline constexpr TableDecl [A-Za-z0-9_]+{\"[^\"]*\", [A-Za-z0-9_]+" tables "${text}")
    foreach(table ${tables})
        string(REGEX MATCH "TableDecl ([A-Za-z0-9_]+){\"[^\"]*\", ([A-Za-z0-9_]+)" unused "${table}")
        set(tableName ${CMAKE_MATCH_1})
        set(arrayName ${CMAKE_MATCH_2})
        if(NOT DEFINED columns_${arrayName})
            message(FATAL_ERROR "${input}: ${tableName}: no column array ${arrayName}")
        endif()
        string(APPEND body "\nnamespace ${tableName}Cols {\n")
        set(index 0)
        foreach(name ${columns_${arrayName}})
            string(APPEND body "inline constexpr ColumnName ${name}{u\"${name}\", ${arrayName}[${index}]};\n")
            math(EXPR index "${index} + 1")
        endforeach()
        string(APPEND body "static_assert(std::size(${arrayName}) == ${index});\n} // namespace ${tableName}Cols\n")
    endforeach()
    get_filename_component(header ${input} NAME)
    file(RELATIVE_PATH includePath ${PROJECT_SOURCE_DIR}/src ${input})
    file(CONFIGURE OUTPUT ${output} @ONLY CONTENT
"// Made from ${header} by cmake/declaredcolumns.cmake: the names of the declared columns.
#pragma once

#include \"data/columnname.h\"
#include \"${includePath}\"

#include <iterator>

namespace ${space} {
${body}
} // namespace ${space}
")
endfunction()
