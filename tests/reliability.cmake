# Reliability: the write-back under faults and the hostile skins, run by
# `make test`; the soak program is built here but run only by `make soak`.
if(TARGET jorvint_optionsmenu)
    jorvint_add_test(tst_writeback SOURCES tst_writeback.cpp menuprobe.h LIBS jorvint_optionsmenu)
endif()
