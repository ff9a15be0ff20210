# Installs the library, its public headers, a CMake package and a pkg-config file.
# The library itself is the Runtime component; everything a host needs to build
# against it is the Development component (the packages split along them).
include(CMakePackageConfigHelpers)

file(GLOB JORVINT_PUBLIC_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/include/*.h)
set(JORVINT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/${JORVINT_NAME})

install(TARGETS jorvint EXPORT jorvintTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
    INCLUDES DESTINATION ${JORVINT_INSTALL_INCLUDEDIR})
install(FILES ${JORVINT_PUBLIC_HEADERS} ${JORVINT_GENERATED_INCLUDE}/jorvint_export.h
    DESTINATION ${JORVINT_INSTALL_INCLUDEDIR}/jorvint COMPONENT Development)
install(EXPORT jorvintTargets
    NAMESPACE jorvint::
    FILE ${JORVINT_NAME}Targets.cmake
    DESTINATION ${JORVINT_CMAKE_DIR}
    COMPONENT Development)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/jorvintConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/${JORVINT_NAME}Config.cmake
    INSTALL_DESTINATION ${JORVINT_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/${JORVINT_NAME}ConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${JORVINT_NAME}Config.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/${JORVINT_NAME}ConfigVersion.cmake
    DESTINATION ${JORVINT_CMAKE_DIR}
    COMPONENT Development)

# The prefix is found from the .pc file's own place, so the package still works
# when installed elsewhere than the configured prefix (cmake --install --prefix).
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
    set(JORVINT_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
else()
    file(RELATIVE_PATH JORVINT_PC_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
    string(REGEX REPLACE "/$" "" JORVINT_PC_PREFIX "${JORVINT_PC_PREFIX}")
    set(JORVINT_PC_PREFIX "\${pcfiledir}/${JORVINT_PC_PREFIX}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/jorvint.pc.in
    ${CMAKE_CURRENT_BINARY_DIR}/${JORVINT_NAME}.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${JORVINT_NAME}.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    COMPONENT Development)
