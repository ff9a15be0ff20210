# Only the public API leaves the shared library.
add_test(NAME exported_symbols
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/symbols/run.sh $<TARGET_FILE:jorvint>)
