# The installed package, used by a host program as an application would.
string(JOIN " " JORVINT_HOST_FLAGS ${JORVINT_SANITIZE_FLAGS})
add_test(NAME install_host
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/install/run.sh
            ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${JORVINT_NAME}
            $<IF:$<BOOL:${JORVINT_BUILD_TOOLS}>,ON,OFF> ${JORVINT_INSTALL_PLUGINDIR}
            ${CMAKE_CXX_COMPILER} ${JORVINT_HOST_FLAGS})
set_tests_properties(install_host PROPERTIES
    ENVIRONMENT "${JORVINT_TEST_ENVIRONMENT}"
    TIMEOUT 300)
