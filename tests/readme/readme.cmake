# The README's copies of the tools' --help must be what the tools print.
if(JORVINT_BUILD_TOOLS)
    add_test(NAME readme_help
        COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run.sh ${PROJECT_SOURCE_DIR}/README.md
                $<TARGET_FILE:jorvint-phone> $<TARGET_FILE:jorvint-skin>)
    set_tests_properties(readme_help PROPERTIES ENVIRONMENT "${JORVINT_TEST_ENVIRONMENT}")
endif()
