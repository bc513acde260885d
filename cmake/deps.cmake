# Imported targets for the libraries that scripts/deps cross-builds into TS_DEPS_DIR, and AGG's headers.

# ts_import(target library header [link dependencies...]): a static library from the dependency cache.
function(ts_import target library header)
    string(MAKE_C_IDENTIFIER "TS_${library}" var)
    find_library(${var}_LIBRARY NAMES lib${library}.a REQUIRED)
    find_path(${var}_INCLUDE_DIR ${header} REQUIRED)
    add_library(${target} STATIC IMPORTED)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${${var}_LIBRARY}
                          INTERFACE_INCLUDE_DIRECTORIES ${${var}_INCLUDE_DIR} INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

ts_import(ts::sqlite3 sqlite3 sqlite3.h)
ts_import(ts::jpeg jpeg jpeglib.h)
# MinGW's zlib also comes as a DLL import library; name the static one.
find_library(TS_ZLIB_LIBRARY NAMES libz.a REQUIRED)
ts_import(ts::png png16 png.h ${TS_ZLIB_LIBRARY})

if(TS_BENCH)
    find_package(benchmark REQUIRED CONFIG)
endif()

# AGG is used header-only: its library is native. GCC 12 reports a use after free in AGG's array
# reallocation that the sanitizers do not confirm.
add_library(ts::agg INTERFACE IMPORTED)
set_target_properties(ts::agg PROPERTIES INTERFACE_INCLUDE_DIRECTORIES /usr/include/agg2
                      INTERFACE_COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-use-after-free>)
