# The input-method plugin: its context driven directly, and the plugin loaded
# by plain Qt programs on a private X server with real X key events.
jorvint_add_test(tst_keypadinputcontext SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_keypadinputcontext.cpp
                 LIBS jorvint_imcontext jorvint_textfield)
# The mode's notification, where Qt's AT-SPI bridge hands events on.
jorvint_add_test(tst_inputmodeaccessible
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_inputmodeaccessible.cpp
    LIBS jorvint_imcontext
    LABELS accessibility
    RUNNER sh ${PROJECT_SOURCE_DIR}/tests/accessibility/bridge.sh)

# Plain Qt: nothing of jorvint is linked, as in any application.
add_executable(keypadfields ${CMAKE_CURRENT_LIST_DIR}/keypadfields.cpp)
target_link_libraries(keypadfields PRIVATE Qt::Widgets)

set(JORVINT_QML_ARGS)
if(JORVINT_QT_MAJOR STREQUAL "6")
    # Qt 6's QML runtime (Debian's qml-qt6) for the Qt Quick field.
    find_program(JORVINT_QML qml HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} NO_DEFAULT_PATH)
    if(NOT JORVINT_QML)
        set(JORVINT_QML ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}/qml)
    endif()
    set(JORVINT_QML_ARGS ${JORVINT_QML} ${CMAKE_CURRENT_LIST_DIR}/keypadfield.qml)
endif()
# The runtime is Debian's, without the sanitizers: AddressSanitizer's runtime
# must be loaded first for it to load a sanitized plugin.
set(JORVINT_QML_PRELOAD "")
if(JORVINT_SANITIZE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
        OUTPUT_VARIABLE JORVINT_QML_PRELOAD OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
add_test(NAME e2e_inputcontext
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run.sh ${PROJECT_BINARY_DIR}/plugins
            $<TARGET_FILE:keypadfields> ${JORVINT_QML_ARGS})
# The programs need a real X connection: the script sets xcb for them.
set_tests_properties(e2e_inputcontext PROPERTIES
    ENVIRONMENT "${JORVINT_TEST_ENVIRONMENT};JORVINT_QML_PRELOAD=${JORVINT_QML_PRELOAD}"
    LABELS e2e
    SKIP_RETURN_CODE 77
    TIMEOUT 300)
