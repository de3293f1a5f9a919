# Desktop integration, installed by `cmake --install`: the desktop entry, the program
# icon in the hicolor theme, the manual pages. With a self-contained program folder
# under /opt (the Debian package installs to /opt/varlen, since the program finds its
# dictionaries beside its bin/ folder), these go to /usr/share and the programs get
# links in /usr/bin; with any other prefix they go to <prefix>/share. (file(INSTALL) puts
# DESTDIR in front of its destination by itself; the links need it written.)
set(VARLEN_MAN_BUILD ${CMAKE_BINARY_DIR}/man)
foreach(page varlen varlen-cli varlen-dict)
  set(VERSION ${PROJECT_VERSION})
  configure_file(${CMAKE_SOURCE_DIR}/share/man/${page}.1 ${VARLEN_MAN_BUILD}/${page}.1 @ONLY)
endforeach()
set(VARLEN_PROGRAMMES_INSTALLES varlen-cli varlen-dict)
if(VARLEN_GUI)
  list(APPEND VARLEN_PROGRAMMES_INSTALLES varlen)
endif()
install(CODE "
  if(CMAKE_INSTALL_PREFIX MATCHES \"^/opt/\")
    set(partage \"/usr/share\")
    set(liens \"\$ENV{DESTDIR}/usr/bin\")
  else()
    set(partage \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}\")
    set(liens \"\")
  endif()
  file(INSTALL \"${CMAKE_SOURCE_DIR}/share/bureau/varlen.desktop\" DESTINATION \"\${partage}/applications\")
  file(INSTALL \"${CMAKE_SOURCE_DIR}/share/bureau/varlen.svg\" DESTINATION \"\${partage}/icons/hicolor/scalable/apps\")
  if(EXISTS \"${CMAKE_BINARY_DIR}/icons/hicolor\")
    file(INSTALL \"${CMAKE_BINARY_DIR}/icons/hicolor\" DESTINATION \"\${partage}/icons\")
  endif()
  file(INSTALL \"${VARLEN_MAN_BUILD}/varlen.1\" \"${VARLEN_MAN_BUILD}/varlen-cli.1\" \"${VARLEN_MAN_BUILD}/varlen-dict.1\"
       DESTINATION \"\${partage}/man/man1\")
  if(liens)
    file(MAKE_DIRECTORY \"\${liens}\")
    foreach(programme ${VARLEN_PROGRAMMES_INSTALLES})
      file(CREATE_LINK \"\${CMAKE_INSTALL_PREFIX}/bin/\${programme}\" \"\${liens}/\${programme}\" SYMBOLIC)
    endforeach()
  endif()
")
