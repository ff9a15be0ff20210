# jorvint_add_man_page(TARGET DESCRIPTION)
# Makes TARGET's section 1 manual page from its own --help and --version at
# build time with help2man, so the page cannot drift from the program, and
# installs it compressed with the tool. cmake/man/TARGET.h2m, where there is
# one, adds sections of the tool's own.
find_program(JORVINT_HELP2MAN help2man)
if(NOT JORVINT_HELP2MAN)
    message(FATAL_ERROR "help2man makes the tools' manual pages: install it "
                        "(scripts/install-deps.sh does), or build without the tools "
                        "(-DJORVINT_BUILD_TOOLS=OFF)")
endif()
set(JORVINT_SKINS_FULL_DIR ${CMAKE_INSTALL_FULL_DATADIR}/jorvint/skins)
configure_file(${CMAKE_CURRENT_LIST_DIR}/man/tools.h2m.in
    ${PROJECT_BINARY_DIR}/man/tools.h2m @ONLY)

function(jorvint_add_man_page target description)
    set(page ${PROJECT_BINARY_DIR}/man/${target}.1)
    set(input ${PROJECT_SOURCE_DIR}/cmake/man/help2man-input.sh)
    set(own_sections "")
    if(EXISTS ${PROJECT_SOURCE_DIR}/cmake/man/${target}.h2m)
        set(own_sections ${PROJECT_SOURCE_DIR}/cmake/man/${target}.h2m)
    endif()
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${JORVINT_HELP2MAN} --no-info --section=1 --name=${description}
                --include=${PROJECT_BINARY_DIR}/man/tools.h2m
                --opt-include=${PROJECT_SOURCE_DIR}/cmake/man/${target}.h2m --output=${page}
                "sh '${input}' '$<TARGET_FILE:${target}>'"
        COMMAND gzip -9nf ${page}
        DEPENDS ${target} ${input} ${PROJECT_BINARY_DIR}/man/tools.h2m
                ${own_sections}
        COMMENT "Writing the manual page ${target}(1)"
        VERBATIM)
    add_custom_target(${target}_man ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Tools)
endfunction()
