# Debian packages with CPack, one per install component: the library (Runtime),
# what a host builds against (Development), the input-method plugin
# (InputContext) and, from the Qt 6 build only, the tools. `make package` configures a build for /usr and runs cpack in it.
#
# The version and the maintainer come from the latest entry of
# cmake/debian/changelog, whose upstream part must be the project's version.
set(JORVINT_DEB_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/debian/changelog)
set(JORVINT_DEB_COPYRIGHT ${CMAKE_CURRENT_LIST_DIR}/debian/copyright)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${JORVINT_DEB_CHANGELOG})

file(STRINGS ${JORVINT_DEB_CHANGELOG} JORVINT_DEB_HEAD LIMIT_COUNT 1)
file(STRINGS ${JORVINT_DEB_CHANGELOG} JORVINT_DEB_TRAILER REGEX "^ -- " LIMIT_COUNT 1)
if(NOT JORVINT_DEB_HEAD MATCHES "^jorvint \\(([^-)]+)-([^)]+)\\) "
   OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${JORVINT_DEB_CHANGELOG}: the latest entry must be for version "
                        "${PROJECT_VERSION}-N (the project's version), not '${JORVINT_DEB_HEAD}'")
endif()
set(JORVINT_DEB_REVISION ${CMAKE_MATCH_2})
string(REGEX REPLACE "^ -- (.*>)  .*$" "\\1" JORVINT_DEB_MAINTAINER "${JORVINT_DEB_TRAILER}")

# A library package is named after its SONAME (libjorvint.so.1: libjorvint1);
# a hyphen parts a name that ends in a digit from the number (libjorvint-qt5-1).
set(JORVINT_DEB_RUNTIME lib${JORVINT_NAME})
if(JORVINT_NAME MATCHES "[0-9]$")
    string(APPEND JORVINT_DEB_RUNTIME "-")
endif()
string(APPEND JORVINT_DEB_RUNTIME ${PROJECT_VERSION_MAJOR})
set(JORVINT_DEB_DEVELOPMENT lib${JORVINT_NAME}-dev)
set(JORVINT_DEB_TOOLS jorvint-tools)
# The plugin goes into each Qt's own plugin folder, so both install side by side.
set(JORVINT_DEB_INPUTCONTEXT jorvint-inputcontext-qt${JORVINT_QT_MAJOR})
set(JORVINT_DEB_VERSION ${PROJECT_VERSION}-${JORVINT_DEB_REVISION})

set(JORVINT_DEB_COMPONENTS Runtime Development InputContext)
# The tools come from the Qt 6 build: a Qt 5 jorvint-tools would hold the
# same files.
if(JORVINT_BUILD_TOOLS AND JORVINT_QT_MAJOR STREQUAL "6")
    list(APPEND JORVINT_DEB_COMPONENTS Tools)
endif()

# Debian's places for the copyright and the changelog, in every package. Only
# the packages install them (EXCLUDE_FROM_ALL): a plain cmake --install does not.
set(JORVINT_DEB_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/debian)
execute_process(COMMAND gzip -9nc ${JORVINT_DEB_CHANGELOG}
    OUTPUT_FILE ${JORVINT_DEB_CHANGELOG_GZ}
    RESULT_VARIABLE JORVINT_DEB_GZIP_RESULT)
if(NOT JORVINT_DEB_GZIP_RESULT EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${JORVINT_DEB_CHANGELOG}")
endif()
foreach(component ${JORVINT_DEB_COMPONENTS})
    string(TOUPPER ${component} upper)
    install(FILES ${JORVINT_DEB_COPYRIGHT} ${JORVINT_DEB_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${JORVINT_DEB_${upper}}
        COMPONENT ${component}
        EXCLUDE_FROM_ALL)
    set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${JORVINT_DEB_${upper}})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME jorvint)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The jorvint developers")
set(CPACK_PACKAGE_CONTACT ${JORVINT_DEB_MAINTAINER})
# Each package's description is its component's, first line the synopsis;
# a package-wide summary would be put before every one of them.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
if(NOT DEFINED JORVINT_PACKAGE_DIR)
    set(JORVINT_PACKAGE_DIR ${PROJECT_BINARY_DIR}/packages)
endif()
set(CPACK_OUTPUT_FILE_PREFIX ${JORVINT_PACKAGE_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ${JORVINT_DEB_COMPONENTS})
set(CPACK_DEB_COMPONENT_INSTALL ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${JORVINT_DEB_REVISION})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends from the binaries themselves (dpkg-shlibdeps); our own library is
# found in the build tree, and named below, since no installed package has it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/src)
# The library's shlibs file: a program built against 1.0.0 needs at least 1.0.0.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(JORVINT_DEB_QT_DEV qt6-base-dev)
if(JORVINT_QT_MAJOR STREQUAL "5")
    set(JORVINT_DEB_QT_DEV qtbase5-dev)
endif()

set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# dpkg runs ldconfig once after all packages through this trigger. CPack's
# postinst and postrm still call it too, which is only redundant.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
"options menu and message dialog widgets for keypad phones (Qt ${JORVINT_QT_MAJOR})
jorvint offers two ready-made Qt Widgets for applications on a 240 x 320
keypad phone screen: an options menu that slides in from the left edge
(jOptionsMenu) and a message dialog with two soft keys (jShowDlg), both
skinned from INI files, with a settings store (ZConfig) and a text
field (ZLineEdit).
.
This package holds the shared library built against Qt ${JORVINT_QT_MAJOR}.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "${JORVINT_DEB_RUNTIME} (= ${JORVINT_DEB_VERSION}), ${JORVINT_DEB_QT_DEV}")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
"development files for the jorvint widgets (Qt ${JORVINT_QT_MAJOR})
jorvint offers two ready-made Qt Widgets for applications on a 240 x 320
keypad phone screen: an options menu and a message dialog, skinned from
INI files.
.
This package holds the headers, the CMake package (find_package(${JORVINT_NAME}))
and the pkg-config file (${JORVINT_NAME}.pc) for building against the
library built with Qt ${JORVINT_QT_MAJOR}.")

# Qt's interface for input-method plugins is semi-private: like Debian's own
# input-method plugins, the package needs the exact Qt it was built with.
# dpkg-shlibdeps adds that from Qt's symbols files (qt6-base-abi (= 6.4.2),
# qtbase-abi-5-15-8), which mark the private symbols the plugin uses.
set(CPACK_DEBIAN_INPUTCONTEXT_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_INPUTCONTEXT_DESCRIPTION
"phone keypad typing for every Qt ${JORVINT_QT_MAJOR} application
An input-method plugin for Qt ${JORVINT_QT_MAJOR}: with QT_IM_MODULE=jorvint, the digit keys,
'*' and '#' of a phone keypad type letters by multi-tap into any Qt text
field (Qt Widgets and Qt Quick alike), as the jorvint widgets' own text
field does, with nothing to change in the application.")

set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS "${JORVINT_DEB_RUNTIME} (>= ${JORVINT_DEB_VERSION})")
set(CPACK_COMPONENT_TOOLS_DESCRIPTION
"phone simulator and skin tool for the jorvint widgets
jorvint-phone shows a 240 x 320 keypad phone's home screen that opens the
jorvint options menu and every form of its message dialog, driven from the
keyboard, or plays a key script headless and writes screenshots.
jorvint-skin checks a skin folder's INI files line by line and renders
previews of the menu and the dialog with it.
.
The sample skins are in /usr/share/jorvint/skins.")

include(CPack)
