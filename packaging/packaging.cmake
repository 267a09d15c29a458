# Installing the whole program and packaging it as a .deb: the two programs,
# their manual pages, the desktop entry, the AppStream metadata, the icon and
# the bash completion.

# TALLYFORGE_APP_ID (cmake/product.cmake) names the desktop entry, the
# metadata and the icon.
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/tallyforge)
set(pages tallyforge-cli)

if(TALLYFORGE_BUILD_UI)
    install(TARGETS Tallyforge RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/${TALLYFORGE_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/${TALLYFORGE_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    # The campaign's file type, so a file manager opens a campaign with the
    # window; the package's trigger rebuilds the desktop's MIME database.
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/${TALLYFORGE_APP_ID}.mime.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${TALLYFORGE_APP_ID}.xml)
    install(FILES ${PROJECT_SOURCE_DIR}/icons/tallyforge.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME ${TALLYFORGE_APP_ID}.svg)
    list(APPEND pages Tallyforge)
endif()
install(FILES ${TALLYFORGE_CLI_COMPLETION}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tallyforge-cli)
# Machine-readable (DEP-5): the program's MIT licence, and CLI11's BSD notice,
# which ships with the binary that carries its code.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${docdir})

# Manual pages (English, and Brazilian Portuguese beside them) and the
# changelog ship compressed without timestamps, as Debian policy asks.
find_program(SCDOC scdoc REQUIRED)
set(packaged_docs)
function(add_compressed source output make)
    cmake_path(GET output PARENT_PATH dir)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND sh -c "<\"$1\" ${make} | gzip -9n >\"$2\"" sh ${source} ${output}
        DEPENDS ${source} VERBATIM)
    set(packaged_docs ${packaged_docs} ${output} PARENT_SCOPE)
endfunction()
# The pages carry the version in their footer and the release's date (from
# the metadata), not the day they were built, so every build of one release
# gives the same pages. No word is hyphenated and a line never breaks at a
# hyphen: either would split a program name or quoted output ("Níveis 1-3").
# (scdoc's own ".nh" comes before ".TH", which turns hyphenation back on.)
set(metainfo ${CMAKE_CURRENT_LIST_DIR}/${TALLYFORGE_APP_ID}.metainfo.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${metainfo})
file(STRINGS ${metainfo} release REGEX "<release version=\"${PROJECT_VERSION}\"")
if(NOT release MATCHES "date=\"([0-9]+-[0-9]+-[0-9]+)\"")
    message(FATAL_ERROR "${metainfo} has no release ${PROJECT_VERSION} with a date")
endif()
execute_process(COMMAND date -u -d ${CMAKE_MATCH_1} +%s OUTPUT_VARIABLE releaseEpoch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(makePage "sed s/@PROJECT_VERSION@/${PROJECT_VERSION}/ | SOURCE_DATE_EPOCH=${releaseEpoch} \
${SCDOC} | sed -e '/^[.]TH /a .nh' -e '/^[.]TH /a .cflags 0 -'")
foreach(language IN ITEMS en pt_BR)
    set(manSource ${CMAKE_CURRENT_LIST_DIR}/man)
    set(manDir ${CMAKE_INSTALL_MANDIR})
    if(NOT language STREQUAL "en")
        string(APPEND manSource /${language})
        string(APPEND manDir /${language})
    endif()
    foreach(page IN LISTS pages)
        set(output ${CMAKE_BINARY_DIR}/man/${language}/${page}.1.gz)
        add_compressed(${manSource}/${page}.1.scd ${output} "${makePage}")
        install(FILES ${output} DESTINATION ${manDir}/man1)
    endforeach()
endforeach()
# The project has no mail domain of its own, and the package format needs an
# address: the default is one under the reserved top-level domain .invalid
# (RFC 2606), which can never reach anyone else; whoever ships the package
# sets theirs.
set(TALLYFORGE_MAINTAINER "a equipe do Tallyforge <tallyforge@maintainer.invalid>"
    CACHE STRING "the package's maintainer, as \"Name <address>\"")
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_compressed(${CMAKE_BINARY_DIR}/changelog ${CMAKE_BINARY_DIR}/changelog.gz cat)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${docdir})
add_custom_target(packaged_docs ALL DEPENDS ${packaged_docs})

set(CPACK_PACKAGE_NAME tallyforge)
set(CPACK_PACKAGE_VENDOR "a equipe do Tallyforge")
set(CPACK_PACKAGE_CONTACT "${TALLYFORGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Tallyforge helps the game master of a Runecairn 3.0 tabletop game. Given a
challenge rating and a range of character levels, it lists the experience
points one character of each level earns for defeating one opponent of that
rating, by the rules' award table, divided and multiplied by whole numbers.
.
The package holds the window, Tallyforge, and the command-line front end,
tallyforge-cli, which prints the same lines. Their texts are Portuguese.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/source_date.cmake)
set(CPACK_TALLYFORGE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
# The campaign window draws its progression chart with Qt SVG, linked, so
# dpkg-shlibdeps puts libqt6svg6 in Depends; it stays named here for its
# image plugins. Loaded at run time, so dpkg-shlibdeps cannot see them, and not
# needed to run (Debian Policy 7.2: Recommends): the SVG plugins draw the window icon,
# the Arial-metric font keeps the captions fitting (DejaVu Sans otherwise),
# Qt's translations put its own texts in Portuguese (English otherwise). The
# X11 platform plugin ships in libqt6gui6 itself on Debian 12; qt6-qpa-plugins
# holds only the VNC and touch plugins, which the window never loads.
# scripts/check-package shows it: every file the running window maps comes
# from a package the Depends and these Recommends reach.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6svg6, fonts-liberation2, qt6-translations-l10n")
include(CPack)
