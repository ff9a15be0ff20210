# Reliability: the write-back under faults and the hostile skins, run by
# `make test`; the soak program is built here but run only by `make soak`.
if(TARGET jorvint_optionsmenu)
    jorvint_add_test(tst_writeback SOURCES tst_writeback.cpp menuprobe.h LIBS jorvint_optionsmenu)
endif()
if(TARGET jorvint_optionsmenu AND TARGET jorvint_showdlg)
    jorvint_add_test(tst_hostileskins SOURCES tst_hostileskins.cpp menuprobe.h showdlgprobe.h
                     LIBS jorvint_optionsmenu jorvint_showdlg)
endif()

# The soak program: a host of the installed kind, linked to the shared library.
if(TARGET jorvint_optionsmenu AND TARGET jorvint_showdlg)
    add_executable(jorvint-soak soak/soak.cpp)
    target_link_libraries(jorvint-soak PRIVATE jorvint)
    set_target_properties(jorvint-soak PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/soak)
endif()
