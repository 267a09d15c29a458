# The core's libraries are standard C++ only. They must never see a Qt header,
# so they get no Qt include path, and this check fails the configure step if a
# Qt target sneaks into a core library's link interface.
function(tallyforge_core_guard target)
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(lib IN LISTS links)
        if(lib MATCHES "Qt")
            message(FATAL_ERROR "the core library ${target} must not link Qt (found ${lib})")
        endif()
    endforeach()
endfunction()
