# Boost's header-only libraries (Debian's libboost-dev) as the target
# tallyforge_boost_headers. The WebAssembly build must see Boost's headers and
# nothing else of /usr/include (glibc's headers would shadow Emscripten's), so
# it gets a folder holding only a link to /usr/include/boost.
function(tallyforge_boost_headers)
    if(TARGET tallyforge_boost_headers)
        return()
    endif()
    find_path(TALLYFORGE_BOOST_ROOT boost/multiprecision/cpp_int.hpp
              PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
    if(NOT TALLYFORGE_BOOST_ROOT)
        message(FATAL_ERROR "Boost's headers are missing: scripts/install-deps installs libboost-dev")
    endif()
    add_library(tallyforge_boost_headers INTERFACE)
    if(EMSCRIPTEN)
        set(only_boost ${CMAKE_BINARY_DIR}/boost-headers)
        file(MAKE_DIRECTORY ${only_boost})
        file(CREATE_LINK ${TALLYFORGE_BOOST_ROOT}/boost ${only_boost}/boost SYMBOLIC)
        target_include_directories(tallyforge_boost_headers SYSTEM INTERFACE ${only_boost})
    endif()
    # Natively the headers are on the compiler's own path; naming /usr/include
    # again as a system folder would upset libstdc++'s #include_next.
endfunction()
