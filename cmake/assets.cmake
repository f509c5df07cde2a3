# Debian's own interpreter comes first, since that is the one that sees python3-pil.
find_program(PYTHON python3 HINTS /usr/bin REQUIRED)

# Baked sources are kept by their contents, so every preset shares one cache.
set(bake_cache ${PROJECT_SOURCE_DIR}/build/bake-cache)
if(DEFINED ENV{TENDOORS_BAKE_CACHE})
    set(bake_cache $ENV{TENDOORS_BAKE_CACHE})
endif()

add_custom_target(assets ALL
    COMMAND ${PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/bake ${PROJECT_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets ${bake_cache}
    COMMENT "Baking assets"
    VERBATIM)
