# Every target of ours links this, so the warning policy lives in one place:
# the native build and the WebAssembly build of the page both include it.
add_library(tallyforge_warnings INTERFACE)
target_compile_options(tallyforge_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wnull-dereference
    -Wimplicit-fallthrough)
