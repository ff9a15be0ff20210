# The widgets' accessible interfaces, tested where Qt's AT-SPI bridge is on:
# Qt hands accessibility events on only while a bridge is active.
set(JORVINT_BRIDGE_RUNNER sh ${CMAKE_CURRENT_LIST_DIR}/bridge.sh)
jorvint_add_test(tst_menuaccessible
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_menuaccessible.cpp
    LIBS jorvint_optionsmenu
    LABELS accessibility
    RUNNER ${JORVINT_BRIDGE_RUNNER})
jorvint_add_test(tst_dialogaccessible
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dialogaccessible.cpp
    LIBS jorvint_showdlg
    LABELS accessibility
    RUNNER ${JORVINT_BRIDGE_RUNNER})
jorvint_add_test(tst_fieldaccessible
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fieldaccessible.cpp
    LIBS jorvint_textfield
    LABELS accessibility
    RUNNER ${JORVINT_BRIDGE_RUNNER})
