# Install rules: `cmake --install build --prefix /usr` (with DESTDIR for a staging folder) puts
# the clock where a desktop finds it. An installed clock tells itself from a build or portable
# folder by <prefix>/share/kavoli (platform/cp/InstallLayout.h).
install(TARGETS kavoli-text RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(KAVOLI_GUI)
    install(TARGETS kavoli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # The tone module is the clock's own, loaded by path: a private folder, not the library path.
    install(TARGETS kavoli-beep LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/kavoli)
    install(FILES ${PROJECT_SOURCE_DIR}/help/Kavoli.hlp
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kavoli)
    install(FILES ${PROJECT_SOURCE_DIR}/data/${KAVOLI_DESKTOP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_SOURCE_DIR}/data/${KAVOLI_DESKTOP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(DIRECTORY ${KAVOLI_ICON_THEME_DIRECTORY}/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    install(FILES ${PROJECT_SOURCE_DIR}/data/man/kavoli.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/data/man/kavoli-text.1
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
