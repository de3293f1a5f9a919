# The Debian package (`cpack -G DEB` in the build tree; scripts/paquet-deb.sh builds it
# and tries it in a scratch tree). The programs go to /opt/varlen with their data beside
# them; the desktop entry, icons, manual pages and links in /usr/bin to /usr (see
# cmake/Bureau.cmake).
set(CPACK_PACKAGE_NAME "varlen")
set(CPACK_PACKAGE_VENDOR "Varlen")
set(CPACK_PACKAGE_CONTACT "Varlen <varlen@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Atelier d'analyse de textes en français")
set(CPACK_PACKAGE_DESCRIPTION "Varlen découpe, lemmatise et étiquette les textes en français, compte 77 catégories grammaticales et stylistiques, classe les noms en classes sémantiques et dans le Scénario de l'utilisateur, et en tire le style, les relations, les rafales et les épisodes ; rapports imprimés, classeurs et exports GEXF.")
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/opt/varlen")
set(CPACK_INSTALL_PREFIX "/opt/varlen")
set(CPACK_SET_DESTDIR ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "text")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://varlen.invalid")
set(CPACK_STRIP_FILES ON)
include(CPack)
