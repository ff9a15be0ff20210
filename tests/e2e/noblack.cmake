# The top-level form's slides on an X server without a compositing manager,
# probed in the server's frame buffer while they run.
add_executable(slidehost ${CMAKE_CURRENT_LIST_DIR}/slidehost.cpp)
target_link_libraries(slidehost PRIVATE jorvint::jorvint Qt::Widgets)

add_test(NAME e2e_noblack
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/noblack.sh $<TARGET_FILE:slidehost>
            $<TARGET_FILE:xwdprobe>)
# The environment's offscreen platform is replaced by xcb inside the script.
set_tests_properties(e2e_noblack PROPERTIES
    ENVIRONMENT "${JORVINT_TEST_ENVIRONMENT}"
    LABELS e2e
    SKIP_RETURN_CODE 77
    TIMEOUT 300)
