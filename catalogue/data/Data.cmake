# Compiles the four table files into the catalogue library as byte arrays, so the program
# never reads them from disk. Re-generated whenever a table file changes.
set(catalogue_table_names psalm_tunes refrains canticles songs)
set(catalogue_table_source ${CMAKE_CURRENT_BINARY_DIR}/TableData.cpp)
set(catalogue_table_text "// Generated from catalogue/data at configure time; edit the .txt files.\n")
string(APPEND catalogue_table_text "#include <cstddef>\n\nnamespace catalogue::data {\n")
foreach(table IN LISTS catalogue_table_names)
    set(table_file ${CMAKE_CURRENT_SOURCE_DIR}/data/${table}.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table_file})
    file(READ ${table_file} table_hex HEX)
    string(LENGTH "${table_hex}" hex_length)
    math(EXPR table_size "${hex_length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," table_bytes "${table_hex}")
    string(APPEND catalogue_table_text
        "extern const unsigned char ${table}[] = {${table_bytes}0x00};\n"
        "extern const std::size_t ${table}_size = ${table_size};\n")
endforeach()
string(APPEND catalogue_table_text "} // namespace catalogue::data\n")
file(WRITE ${catalogue_table_source}.new "${catalogue_table_text}")
configure_file(${catalogue_table_source}.new ${catalogue_table_source} COPYONLY)
target_sources(cantivel_catalogue PRIVATE ${catalogue_table_source})
