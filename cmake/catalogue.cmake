# add_catalogue(TARGET): compiles assets/text into the tables that TARGET includes as "catalogue_messages.inc".
function(add_catalogue target)
    set(folder ${PROJECT_SOURCE_DIR}/assets/text)
    set(compiler ${PROJECT_SOURCE_DIR}/tools/compile_catalogue.py)
    set(generated ${CMAKE_BINARY_DIR}/generated)
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.tsv)
    add_custom_command(OUTPUT ${generated}/catalogue_messages.inc
        COMMAND ${PYTHON} -B ${compiler} ${folder} ${generated}/catalogue_messages.inc
        DEPENDS ${compiler} ${sources}
        COMMENT "Compiling the message catalogue"
        VERBATIM)
    target_sources(${target} PRIVATE ${generated}/catalogue_messages.inc)
    target_include_directories(${target} PRIVATE ${generated})
endfunction()
