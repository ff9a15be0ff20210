# The binary interface against the baseline recorded for this Qt version.
# `make abi-baseline` (the abi-baseline target in each build) records it anew.
find_program(JORVINT_ABIDW abidw)
if(NOT JORVINT_ABIDW)
    message(WARNING "abidw (Debian's abigail-tools) is missing: the binary_interface "
                    "test will fail until scripts/install-deps.sh installs it")
endif()
set(JORVINT_ABI_BASELINE ${CMAKE_CURRENT_LIST_DIR}/${JORVINT_NAME}.abi)
add_test(NAME binary_interface
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run.sh check $<TARGET_FILE:jorvint>
            ${PROJECT_SOURCE_DIR} ${JORVINT_ABI_BASELINE}
            ${PROJECT_BINARY_DIR}/abi/${JORVINT_NAME}.abi)
set_tests_properties(binary_interface PROPERTIES TIMEOUT 300)
add_custom_target(abi-baseline
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run.sh record $<TARGET_FILE:jorvint>
            ${PROJECT_SOURCE_DIR} ${JORVINT_ABI_BASELINE}
    DEPENDS jorvint
    VERBATIM)
