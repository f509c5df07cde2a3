# add_list(TARGET FILE): turns assets/lists/FILE into initializers, a braced row for each line and a text for each
# tab-separated field, which TARGET includes as "FILE.inc".
function(add_list target file)
    set(source ${PROJECT_SOURCE_DIR}/assets/lists/${file})
    set(generated ${CMAKE_BINARY_DIR}/generated)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} rows)
    string(REPLACE "\t" "\", \"" rows "${rows}")
    string(REGEX REPLACE "([^\n]+)" "{\"\\1\"}," rows "${rows}")
    file(CONFIGURE OUTPUT ${generated}/${file}.inc CONTENT "${rows}" @ONLY)
    target_include_directories(${target} PRIVATE ${generated})
endfunction()
