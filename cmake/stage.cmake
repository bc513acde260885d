# cmake -DDLL=... -DDATA=... -DSTAGE=... -P stage.cmake: what a player loads, in one folder: the DLL, the
# fallback skin and the skins, as far as the data folder holds them yet.
file(MAKE_DIRECTORY ${STAGE})
file(COPY ${DLL} DESTINATION ${STAGE})
foreach(file sskin.xml install.example.ini Themes.xml)
    if(EXISTS ${DATA}/${file})
        file(COPY ${DATA}/${file} DESTINATION ${STAGE})
    endif()
endforeach()
if(IS_DIRECTORY ${DATA}/skins)
    file(COPY ${DATA}/skins DESTINATION ${STAGE})
endif()
# The skins of player-skin mode sit in the application folder itself, apart from the own skins.
foreach(folder ts-gen-embedded-skin ts-winamp2-skin)
    if(IS_DIRECTORY ${DATA}/${folder})
        file(COPY ${DATA}/${folder} DESTINATION ${STAGE})
    endif()
endforeach()
