# The window's form description is the one home of its fields' names; the
# command line's help names its options after them. Each field's accessible
# name is taken from the form at configure time (the form is a dependency of
# the configure step) and written into a header.
#   tallyforge_form_captions(<header> <form.ui> <constant>=<widget> ...)
function(tallyforge_form_captions header form)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${form})
    file(READ ${form} description)
    file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${form})
    set(constants "")
    foreach(pair IN LISTS ARGN)
        string(REPLACE "=" ";" pair ${pair})
        list(GET pair 0 constant)
        list(GET pair 1 widget)
        # The widget's own element: from its name to its first closing tag.
        string(FIND "${description}" "name=\"${widget}\"" start)
        set(found "")
        if(start GREATER -1)
            string(SUBSTRING "${description}" ${start} -1 element)
            string(FIND "${element}" "</widget>" end)
            string(SUBSTRING "${element}" 0 ${end} element)
            string(REGEX MATCH "<property name=\"accessibleName\"><string>([^<]+)</string>"
                found "${element}")
        endif()
        if(NOT found)
            message(FATAL_ERROR "${form}: the field ${widget} has no accessible name")
        endif()
        string(APPEND constants
            "inline constexpr std::string_view ${constant} = \"${CMAKE_MATCH_1}\";\n")
    endforeach()
    file(CONFIGURE OUTPUT ${header} CONTENT
"#pragma once\n\n// Made by the build from ${source}; edit the form, not this file.\n\n\
#include <string_view>\n\nnamespace form_captions {\n\n${constants}\n} // namespace form_captions\n")
endfunction()
