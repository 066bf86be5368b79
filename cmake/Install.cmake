# Installs the game in the usual Linux layout: the program in bin/, its assets where it looks
# for them (<prefix>/share/dominoes/assets, beside ../ of the program), and a menu entry with
# its icon. Included after the `dominoes` target exists.
include(GNUInstallDirs)

install(TARGETS dominoes RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The built assets folder holds the copied art, text table and fonts and the rendered sounds.
install(DIRECTORY ${DOMINOES_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/dominoes/assets)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/dominoes.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/dominoes.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
