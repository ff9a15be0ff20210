# The widgets' accessible interfaces, tested where Qt's AT-SPI bridge is on:
# Qt hands accessibility events on only while a bridge is active.
set(JORVINT_BRIDGE_RUNNER sh ${CMAKE_CURRENT_LIST_DIR}/bridge.sh)
jorvint_add_test(tst_optionsmenuaccessible
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_optionsmenuaccessible.cpp
    LIBS jorvint_optionsmenu
    LABELS accessibility
    RUNNER ${JORVINT_BRIDGE_RUNNER})
jorvint_add_test(tst_showdlgaccessible
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_showdlgaccessible.cpp
    LIBS jorvint_showdlg
    LABELS accessibility
    RUNNER ${JORVINT_BRIDGE_RUNNER})
