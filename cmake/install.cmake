# What `cmake --install` and the .deb put on a computer: the game, its baked content, and what a desktop needs to list it.
# The game finds its content at ../share/kivo-dollhouse beside its own folder, and its modules at ../lib/kivo-dollhouse,
# so they stay fixed relative to the prefix.
set(KIVO_APP_ID com.kivovorn.dollhouse)
set(KIVO_DOC_FOLDER share/doc/kivo-dollhouse)

install(TARGETS kivo RUNTIME DESTINATION bin COMPONENT game)
install(TARGETS kivo-movies LIBRARY DESTINATION lib/kivo-dollhouse COMPONENT game)
install(CODE "
  if(NOT EXISTS \"${KIVO_PACKAGE}/scenes/build_list.txt\")
    message(FATAL_ERROR \"The content is not baked yet: build the target 'content' first.\")
  endif()" COMPONENT game)
# The reports are for authors, the ledgers of authored names only for kivo-playtest.
install(DIRECTORY ${KIVO_PACKAGE}/ DESTINATION share/kivo-dollhouse COMPONENT game PATTERN reports EXCLUDE PATTERN ids EXCLUDE
        PATTERN .bake-record EXCLUDE)

install(FILES packaging/${KIVO_APP_ID}.desktop DESTINATION share/applications COMPONENT game)
install(FILES packaging/${KIVO_APP_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT game)
install(FILES content/raster/icon.svg DESTINATION share/icons/hicolor/scalable/apps RENAME ${KIVO_APP_ID}.svg
        COMPONENT game)
install(FILES ${KIVO_PACKAGE}/resources/icon.png DESTINATION share/icons/hicolor/256x256/apps RENAME ${KIVO_APP_ID}.png
        COMPONENT game)
install(FILES packaging/copyright DESTINATION ${KIVO_DOC_FOLDER} COMPONENT game)

# The testers' programs, only on request: cmake --install DIR --component tools.
install(TARGETS kivo-playtest kivo-server RUNTIME DESTINATION bin COMPONENT tools EXCLUDE_FROM_ALL)
install(DIRECTORY ${KIVO_PACKAGE}/ids DESTINATION share/kivo-dollhouse COMPONENT tools EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kivo-dollhouse)
set(CPACK_PACKAGE_VENDOR "The Kivo Dollhouse developers")
set(CPACK_PACKAGE_CONTACT "The Kivo Dollhouse developers <maintainers@kivo-dollhouse.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "play world of hand-drawn places for children")
set(CPACK_PACKAGE_DESCRIPTION "A digital dollhouse: hand-drawn places full of characters and things to drag,\n\
dress, cook, pour and switch on. There are no goals and no scores, and the world\n\
remembers everything. It is kept on the computer, and nothing leaves it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
include(CPack)
