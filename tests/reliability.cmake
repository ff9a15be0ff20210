# Reliability: the write-back under faults and the hostile skins, run by
# `make test`; the soak program is built here but run only by `make soak`.
jorvint_add_test(tst_writeback SOURCES tst_writeback.cpp menuprobe.h LIBS jorvint_optionsmenu)
jorvint_add_test(tst_hostileskins SOURCES tst_hostileskins.cpp menuprobe.h showdlgprobe.h
                 LIBS jorvint_optionsmenu jorvint_showdlg)

# The inputs the fuzzers once failed on, replayed through the fuzz targets'
# own checks with no fuzzer, so that each build (the sanitizer one too) runs
# them.
set(JORVINT_FUZZ_ROOT ${CMAKE_CURRENT_SOURCE_DIR}/../fuzz)
# jorvint_add_replay(NAME CORPUS [SEEDS] [SOURCES file...] LIBS target...): the
# fuzz target NAME with the shared SOURCES of fuzz/, replaying
# fuzz/regressions/CORPUS, and with SEEDS fuzz/corpus/CORPUS too.
function(jorvint_add_replay name corpus)
    cmake_parse_arguments(ARG "SEEDS" "" "SOURCES;LIBS" ${ARGN})
    set(inputs ${JORVINT_FUZZ_ROOT}/regressions/${corpus})
    if(ARG_SEEDS)
        list(APPEND inputs ${JORVINT_FUZZ_ROOT}/corpus/${corpus})
    endif()
    list(TRANSFORM ARG_SOURCES PREPEND ${JORVINT_FUZZ_ROOT}/)
    add_executable(${name} ${JORVINT_FUZZ_ROOT}/replay.cpp ${JORVINT_FUZZ_ROOT}/${name}.cpp
                   ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${JORVINT_BASE_LIBS})
    target_include_directories(${name} PRIVATE ${JORVINT_FUZZ_ROOT}
                                               ${CMAKE_CURRENT_SOURCE_DIR}/common)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME replay_${name}
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/replay)
    add_test(NAME ${name}_regressions COMMAND ${name} ${inputs})
    set_tests_properties(${name}_regressions PROPERTIES
        ENVIRONMENT "${JORVINT_TEST_ENVIRONMENT}" TIMEOUT 300)
endfunction()
jorvint_add_replay(fuzz_config config LIBS jorvint_optionsmenu jorvint_showdlg)
jorvint_add_replay(fuzz_skin skin SOURCES widgetharness.h widgetharness.cpp
                   LIBS jorvint_optionsmenu jorvint_showdlg)
# The events target's hand-made seeds are quick and walk its own paths too.
jorvint_add_replay(fuzz_events events SEEDS
                   SOURCES widgetharness.h widgetharness.cpp eventscript.h eventscript.cpp
                           eventdelivery.h eventdelivery.cpp
                   LIBS jorvint_optionsmenu jorvint_showdlg Qt::Test)
jorvint_add_replay(fuzz_inputcontext inputcontext SEEDS LIBS Qt::Test)
target_compile_definitions(fuzz_inputcontext PRIVATE
    JORVINT_PLUGIN_PATH="${PROJECT_BINARY_DIR}/plugins")
add_dependencies(fuzz_inputcontext jorvint_inputcontext_plugin)

# The soak program: a host of the installed kind, linked to the shared library.
add_executable(jorvint-soak soak/soak.cpp)
target_link_libraries(jorvint-soak PRIVATE jorvint)
target_include_directories(jorvint-soak PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/common)
set_target_properties(jorvint-soak PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/soak)
