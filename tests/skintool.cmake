# The skin tool's checker and previewer, the skin copy both tools make, and
# the sample skins under skins/.
if(JORVINT_BUILD_TOOLS)
    jorvint_add_test(tst_skinfiles SOURCES tst_skinfiles.cpp LIBS jorvint_toolcommon)
    jorvint_add_test(tst_contrast SOURCES tst_contrast.cpp LIBS jorvint_skintool)

    set(JORVINT_SKIN_TEST_DEFINITIONS
        JORVINT_SKIN_TOOL="$<TARGET_FILE:jorvint-skin>"
        JORVINT_SKINS_DIR="${PROJECT_SOURCE_DIR}/skins")

    jorvint_add_test(tst_skincheck SOURCES tst_skincheck.cpp LIBS jorvint_skintool)
    target_compile_definitions(tst_skincheck PRIVATE ${JORVINT_SKIN_TEST_DEFINITIONS})
    add_dependencies(tst_skincheck jorvint-skin)

    jorvint_add_test(tst_skinpreview SOURCES tst_skinpreview.cpp LIBS jorvint_skintool)
    target_compile_definitions(tst_skinpreview PRIVATE ${JORVINT_SKIN_TEST_DEFINITIONS})
    add_dependencies(tst_skinpreview jorvint-skin)

    # Every sample skin but the defaults must pass the strict check (notes
    # allowed); the defaults' current entry is white on white, which
    # tst_skincheck pins.
    add_test(NAME sample_skins_check
             COMMAND jorvint-skin check --strict
                     ${PROJECT_SOURCE_DIR}/skins/light
                     ${PROJECT_SOURCE_DIR}/skins/dark
                     ${PROJECT_SOURCE_DIR}/skins/high-contrast
                     ${PROJECT_SOURCE_DIR}/skins/large)
    set_tests_properties(sample_skins_check PROPERTIES
        ENVIRONMENT "${JORVINT_TEST_ENVIRONMENT}"
        TIMEOUT 120)
endif()
