# help.chm from docs/help, built with chmcmd (Debian's fp-utils) in the build folder and staged beside
# the DLL. Without chmcmd every build says that help.chm is missing.
find_program(TS_CHMCMD chmcmd)
file(GLOB ts_help_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/help/*)
set(TS_HELP_CHM ${CMAKE_BINARY_DIR}/help/help.chm)
if(TS_CHMCMD)
    add_custom_command(OUTPUT ${TS_HELP_CHM}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/help
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/docs/help ${CMAKE_BINARY_DIR}/help
        # chmcmd writes its output beside the project file: it runs in the copy.
        COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/help ${TS_CHMCMD} --verbosity 0 help.hhp
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        DEPENDS ${ts_help_sources}
        COMMENT "Compiling help.chm"
        VERBATIM)
    add_custom_target(help_chm ALL DEPENDS ${TS_HELP_CHM})
else()
    message(WARNING "chmcmd was not found (Debian package fp-utils): help.chm is NOT built")
    add_custom_target(help_chm ALL
        COMMAND ${CMAKE_COMMAND} -E echo "help.chm is NOT built: install chmcmd (Debian package fp-utils)"
        VERBATIM)
    set(TS_HELP_CHM "")
endif()
