# The simulator's key scripts, its quit on a signal, and the simulator driven
# end to end on a private X server with real key and pointer events, under
# weston as a Wayland client, read by a screen reader's client, and heard
# through a screen reader.
if(JORVINT_BUILD_TOOLS)
    jorvint_add_test(tst_phonescript SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_phonescript.cpp
                     LIBS jorvint_phonecore)

    jorvint_add_test(tst_keypad SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_keypad.cpp
                     LIBS jorvint_phonekeypad)

    jorvint_add_test(tst_phonesignals SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_phonesignals.cpp)
    target_compile_definitions(tst_phonesignals PRIVATE
        JORVINT_PHONE="$<TARGET_FILE:jorvint-phone>"
        JORVINT_SKINS_DIR="${PROJECT_SOURCE_DIR}/skins")
    add_dependencies(tst_phonesignals jorvint-phone)

    add_executable(xwdprobe ${CMAKE_CURRENT_LIST_DIR}/xwdprobe.cpp)
    target_link_libraries(xwdprobe PRIVATE Qt::Gui)

    # The simulator's window played from the keyboard and on its screen, its
    # drawn keypad played with the pointer alone, and the top-level form.
    foreach(form window keypad top-level)
        set(name e2e_phone)
        if(NOT form STREQUAL "window")
            string(REPLACE "-" "_" suffix ${form})
            set(name e2e_phone_${suffix})
        endif()
        add_test(NAME ${name}
            COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run.sh $<TARGET_FILE:jorvint-phone>
                    $<TARGET_FILE:xwdprobe> ${form})
        # The simulator needs a real X connection: the environment's offscreen
        # platform is replaced by xcb inside the script.
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "${JORVINT_TEST_ENVIRONMENT}"
            LABELS e2e
            SKIP_RETURN_CODE 77
            TIMEOUT 300)
    endforeach()

    # The simulator as a Wayland client of weston, run inside a private X server.
    add_test(NAME e2e_wayland
        COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/wayland.sh $<TARGET_FILE:jorvint-phone>
                $<TARGET_FILE:xwdprobe>)
    set_tests_properties(e2e_wayland PROPERTIES
        ENVIRONMENT "${JORVINT_TEST_ENVIRONMENT}"
        LABELS e2e
        SKIP_RETURN_CODE 77
        TIMEOUT 300)

    # The simulator read over AT-SPI by a real client, with Qt's bridge on.
    add_test(NAME e2e_atspi
        COMMAND sh ${PROJECT_SOURCE_DIR}/tests/accessibility/bridge.sh
                /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/atspi_phone.py
                $<TARGET_FILE:jorvint-phone>)
    set_tests_properties(e2e_atspi PROPERTIES
        ENVIRONMENT "${JORVINT_TEST_ENVIRONMENT}"
        LABELS e2e
        SKIP_RETURN_CODE 77
        TIMEOUT 300)

    # The README's plain menu host on X11: the menu takes the keyboard by itself.
    add_executable(menuhost ${CMAKE_CURRENT_LIST_DIR}/menuhost.cpp)
    target_link_libraries(menuhost PRIVATE jorvint)
    add_test(NAME e2e_menuhost
        COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/menuhost.sh $<TARGET_FILE:menuhost>
                $<TARGET_FILE:xwdprobe>)
    set_tests_properties(e2e_menuhost PROPERTIES
        ENVIRONMENT "${JORVINT_TEST_ENVIRONMENT}"
        LABELS e2e
        SKIP_RETURN_CODE 77
        TIMEOUT 300)

    # The simulator, then a plain Qt program with the keypad plugin, heard
    # through Orca itself, with speech-dispatcher.
    add_test(NAME e2e_orca
        COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/orca.sh $<TARGET_FILE:jorvint-phone>
                ${PROJECT_BINARY_DIR}/plugins $<TARGET_FILE:keypadfields>)
    set_tests_properties(e2e_orca PROPERTIES
        ENVIRONMENT "${JORVINT_TEST_ENVIRONMENT}"
        LABELS e2e
        SKIP_RETURN_CODE 77
        TIMEOUT 600)
endif()
