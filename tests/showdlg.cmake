jorvint_add_test(tst_dialogtextwrap SOURCES tst_dialogtextwrap.cpp LIBS jorvint_showdlg)
jorvint_add_test(tst_dialogforms SOURCES tst_dialogforms.cpp LIBS jorvint_showdlg)
jorvint_add_test(tst_dialogsettings SOURCES tst_dialogsettings.cpp LIBS jorvint_showdlg)
jorvint_add_test(tst_jshowdlg SOURCES tst_jshowdlg.cpp showdlgprobe.h LIBS jorvint_showdlg)
jorvint_add_test(tst_jshowdlg_show SOURCES tst_jshowdlg_show.cpp showdlgprobe.h LIBS jorvint_showdlg)

# The pointer at a device pixel ratio of 2: events come in logical pixels.
add_test(NAME tst_jshowdlg_show_pointer_ratio2
    COMMAND tst_jshowdlg_show pointerAnswers tapHidesNotice tapFocusesField)
set_tests_properties(tst_jshowdlg_show_pointer_ratio2 PROPERTIES
    ENVIRONMENT "${JORVINT_TEST_ENVIRONMENT};QT_SCALE_FACTOR=2"
    TIMEOUT 300)
