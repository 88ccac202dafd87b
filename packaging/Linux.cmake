# What a Linux desktop and Debian expect beside the programs: the icon in the
# hicolor theme, the desktop entry, the AppStream metainfo, man pages and a
# package. Included from packaging/CMakeLists.txt.
install(DIRECTORY icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT Runtime)
install(FILES icons/${ZORVIK_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT Runtime)
install(FILES ${ZORVIK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT Runtime)
install(FILES ${ZORVIK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT Runtime)

# Man pages: the window's is written by hand (it takes no command line); the
# tools' are made by help2man from their own --help and --version, so they
# cannot drift from the programs. Making them runs the tools, which a build
# for another machine cannot do.
set(man ${CMAKE_CURRENT_BINARY_DIR}/man)
file(MAKE_DIRECTORY ${man})
set(man_pages ${CMAKE_CURRENT_SOURCE_DIR}/man/zorvik.1)
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
  message(WARNING "help2man not found: the tools' man pages are neither built nor installed")
elseif(CMAKE_CROSSCOMPILING)
  message(STATUS "Cross-compiling: the tools' man pages are neither built nor installed")
else()
  set(zorvik-recognize_does "recognise digits drawn in image files")
  set(zorvik-diagram_does "draw a network's neurons and weighted connections")
  set(zorvik-screenshot_does "picture the Zorvik window after it recognises a drawn digit")
  set(zorvik-train_does "train Zorvik's network on MNIST and handwriting-style digits drawn as a user draws")
  foreach(tool ${ZORVIK_TOOLS})
    add_custom_command(OUTPUT ${man}/${tool}.1
      COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${HELP2MAN} -DTOOL=$<TARGET_FILE:${tool}> -DNAME=${${tool}_does}
              -DOUTPUT=${man}/${tool}.1 -P ${CMAKE_CURRENT_SOURCE_DIR}/man/HelpToMan.cmake
      DEPENDS ${tool} man/HelpToMan.cmake
      COMMENT "Writing the man page of ${tool}" VERBATIM)
    list(APPEND man_pages ${man}/${tool}.1)
  endforeach()
  add_custom_target(zorvik_man_pages ALL DEPENDS ${man_pages})
endif()
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Runtime)

# cpack -G DEB: one package of the Runtime component only, so that what other
# components install (headers, static libraries) never leaks into it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvik)
set(CPACK_PACKAGE_VENDOR "The Zorvik developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "recognise a digit drawn with the mouse")
set(CPACK_PACKAGE_DESCRIPTION "Draw one decimal digit with the mouse and a trained neural network names it, \
with its ten scores. Command-line tools recognise drawings saved as image files, draw the network's \
diagram, picture the window and train the network again.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_COMPONENTS_ALL Runtime)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Zorvik developers")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's captions are set in the IPA gothic face; without a Japanese font they show as boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-ipafont-gothic)
include(CPack)
