jorvint_add_test(tst_menunavigation SOURCES tst_menunavigation.cpp LIBS jorvint_optionsmenu)
jorvint_add_test(tst_menupointer SOURCES tst_menupointer.cpp LIBS jorvint_optionsmenu)
jorvint_add_test(tst_menulayout SOURCES tst_menulayout.cpp LIBS jorvint_optionsmenu)
jorvint_add_test(tst_menusettings SOURCES tst_menusettings.cpp LIBS jorvint_optionsmenu)
# The widget in four programs: its entries and settings, its drawing, its keys, its pointer.
foreach(part "" _drawing _keys _pointer)
    jorvint_add_test(tst_joptionsmenu${part}
        SOURCES tst_joptionsmenu${part}.cpp menufixtures.h menuprobe.h LIBS jorvint_optionsmenu)
endforeach()
# Kept pictures against captions drawn afresh at a device pixel ratio of 2 too
# (the scene whose ink leaves the rows takes no kept pictures there).
add_test(NAME tst_joptionsmenu_drawing_ratio2 COMMAND tst_joptionsmenu_drawing
    cachedFramesMatchUncached:moves-select-marquee cachedFramesMatchUncached:captions-of-all-kinds
    cachedFramesMatchUncached:repeats-and-every-frame-of-moves
    cachedFramesMatchUncached:every-frame-of-moves-flat-bar
    cachedFramesMatchUncached:marquee-shifting-and-at-rest
    cachedFramesMatchUncached:long-captions-at-every-offset)
set_tests_properties(tst_joptionsmenu_drawing_ratio2 PROPERTIES
    ENVIRONMENT "${JORVINT_TEST_ENVIRONMENT};QT_SCALE_FACTOR=2" TIMEOUT 300)
jorvint_add_test(tst_menurowcache SOURCES tst_menurowcache.cpp LIBS jorvint_optionsmenu)
jorvint_add_test(tst_menucaptioncache SOURCES tst_menucaptioncache.cpp LIBS jorvint_optionsmenu)
jorvint_add_test(tst_menuframemarks SOURCES tst_menuframemarks.cpp LIBS jorvint_optionsmenu)

# The pointer at a device pixel ratio of 2 too: events come in logical pixels.
add_test(NAME tst_joptionsmenu_pointer_ratio2 COMMAND tst_joptionsmenu_pointer)
set_tests_properties(tst_joptionsmenu_pointer_ratio2 PROPERTIES
    ENVIRONMENT "${JORVINT_TEST_ENVIRONMENT};QT_SCALE_FACTOR=2"
    TIMEOUT 300)

# Frames drawn where they change against whole frames, at three pixel ratios.
jorvint_add_test(tst_menuframes SOURCES tst_menuframes.cpp menufixtures.h menuprobe.h
    LIBS jorvint_optionsmenu)
target_compile_definitions(tst_menuframes PRIVATE JORVINT_SKINS_DIR="${PROJECT_SOURCE_DIR}/skins")
foreach(ratio 1.5 2)
    add_test(NAME tst_menuframes_ratio${ratio} COMMAND tst_menuframes)
    set_tests_properties(tst_menuframes_ratio${ratio} PROPERTIES
        ENVIRONMENT "${JORVINT_TEST_ENVIRONMENT};QT_SCALE_FACTOR=${ratio}" TIMEOUT 300)
endforeach()
# Under a full parallel run a frame of the two runs compared has been seen to
# differ now and then (never alone); they run on their own until that is found.
set_tests_properties(tst_menuframes tst_menuframes_ratio1.5 tst_menuframes_ratio2 PROPERTIES
    RUN_SERIAL TRUE)

# Both widgets laid out right to left, at whole and fractional ratios.
jorvint_add_test(tst_mirror SOURCES tst_mirror.cpp menufixtures.h menuprobe.h showdlgprobe.h
    LIBS jorvint_optionsmenu jorvint_showdlg)
target_compile_definitions(tst_mirror PRIVATE JORVINT_SKINS_DIR="${PROJECT_SOURCE_DIR}/skins")
foreach(ratio 1.5 2)
    add_test(NAME tst_mirror_${ratio} COMMAND tst_mirror)
    set_tests_properties(tst_mirror_${ratio} PROPERTIES
        ENVIRONMENT "${JORVINT_TEST_ENVIRONMENT};QT_SCALE_FACTOR=${ratio}" TIMEOUT 300)
endforeach()
