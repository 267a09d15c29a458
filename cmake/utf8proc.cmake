# utf8proc, the Unicode library behind the campaign's name rules, as the target
# tallyforge_utf8proc. Natively, Debian's libutf8proc-dev (the cross build
# finds the target's through CMAKE_LIBRARY_ARCHITECTURE). The page's
# WebAssembly build compiles the same version's C source, which
# scripts/build-web takes from Debian's source package, since the -dev package
# ships only a library for the machine; it is handed over as
# TALLYFORGE_UTF8PROC_SOURCE.
include_guard(GLOBAL)

if(EMSCRIPTEN)
    if(NOT EXISTS "${TALLYFORGE_UTF8PROC_SOURCE}/utf8proc.c")
        message(FATAL_ERROR "TALLYFORGE_UTF8PROC_SOURCE must name utf8proc's source "
                            "(scripts/build-web fetches it)")
    endif()
    add_library(tallyforge_utf8proc STATIC "${TALLYFORGE_UTF8PROC_SOURCE}/utf8proc.c")
    set_target_properties(tallyforge_utf8proc PROPERTIES LINKER_LANGUAGE C)
    target_compile_definitions(tallyforge_utf8proc PUBLIC UTF8PROC_STATIC)
    target_include_directories(tallyforge_utf8proc SYSTEM PUBLIC "${TALLYFORGE_UTF8PROC_SOURCE}")
else()
    find_path(UTF8PROC_INCLUDE_DIR utf8proc.h REQUIRED)
    find_library(UTF8PROC_LIBRARY utf8proc REQUIRED)
    add_library(tallyforge_utf8proc INTERFACE)
    target_include_directories(tallyforge_utf8proc SYSTEM INTERFACE "${UTF8PROC_INCLUDE_DIR}")
    target_link_libraries(tallyforge_utf8proc INTERFACE "${UTF8PROC_LIBRARY}")
endif()
