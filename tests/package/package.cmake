# The Debian packages, unpacked and used as an application would. Labelled
# "package": `make package` runs it after building them; `make test` leaves
# it out, and run on its own it is skipped while no packages are there.
add_test(NAME package_host
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run.sh
            ${JORVINT_PACKAGE_DIR} ${PROJECT_SOURCE_DIR} ${JORVINT_DEB_VERSION}
            ${CMAKE_CXX_COMPILER})
set_tests_properties(package_host PROPERTIES
    LABELS package
    SKIP_RETURN_CODE 77
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TIMEOUT 600)
