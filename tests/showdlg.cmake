jorvint_add_test(tst_textwrap SOURCES tst_textwrap.cpp LIBS jorvint_showdlg)
jorvint_add_test(tst_jshowdlg SOURCES tst_jshowdlg.cpp showdlgprobe.h LIBS jorvint_showdlg)
jorvint_add_test(tst_jshowdlg_show SOURCES tst_jshowdlg_show.cpp showdlgprobe.h LIBS jorvint_showdlg)
